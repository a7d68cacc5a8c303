#include "Await.h"
#include "TaxFixture.h"
#include "TestMain.h"
#include "XlsxReader.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "tax/LegalTaxFigures.h"
#include "tax/TaxCalculator.h"
#include "tax/TaxCalendar.h"
#include "tax/TaxCalendarIcs.h"
#include "tax/TaxDeadlines.h"
#include "tax/TaxPaymentMarks.h"
#include "tax/VatExemption.h"

#include <QFile>
#include <QRegularExpression>

#include <cmath>

class TaxCalendarTest : public QObject
{
    Q_OBJECT

public:
    explicit TaxCalendarTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;

    static TaxSettings settings(TaxRegime regime)
    {
        TaxSettings s;
        s.regime = regime;
        s.npdBonusRemaining = 0; // no deduction: the month's tax is 4 % of it
        s.ipInsuranceFixed = 53658;
        return s;
    }

    static TaxReport report(int year, const TaxSettings& s, const Months& months) { return reportOf(year, s, months); }
    void usn15Year();

    static QStringList lines(const QList<TaxPayment>& payments)
    {
        QStringList list;
        for (const TaxPayment& p : payments)
            list << QStringLiteral("%1 %2 %3 %4")
                        .arg(p.dueDate.toString(QStringLiteral("dd.MM.yyyy")), p.kind, p.period)
                        .arg(p.amount, 0, 'f', 2);
        return list;
    }

    // The advances and the year's tax, in calendar order.
    static QStringList amountsDue(const QList<TaxPayment>& payments)
    {
        QStringList due;
        for (const TaxPayment& p : payments) {
            if (p.kind == QLatin1String("usn_advance") || p.kind == QLatin1String("usn_tax"))
                due << QString::number(p.amount, 'f', 2);
        }
        return due;
    }

    static double total(const QList<TaxPayment>& payments)
    {
        double sum = 0;
        for (const TaxPayment& p : payments)
            sum += p.amount;
        return sum;
    }

private Q_SLOTS:
    void init() { TestHome::reset(); }

    void legalFigures_data();
    void legalFigures();
    void yearsBeforeTheTableHaveNone();
    void deadlines_data();
    void deadlines();
    void decreesKnown();
    void onePercentIsCapped();
    void npdMonthsWithCarry();
    void usn6NeverNegativeAndAddsUp();
    void usn15MinimumOnlyInTheYearLine();
    void usn15AdvancesCountTheContributions();
    void yearLineReducesWhenAdvancesExceedTheTax();
    void paymentsAddUpToTaxAndContributions_data();
    void paymentsAddUpToTaxAndContributions();
    void deadlinesOfContributionsAndDeclaration();
    void calendarFromTheDatabase();
    void calendarFileCarriesTheNewRows();
    void reportWorkbookOfTheYear();
    void icsParsesBackWithStableUids();
    void icsFoldsAndEscapes_data();
    void icsFoldsAndEscapes();
    void nextPayment_data();
    void nextPayment();
    void marksStayOffLinesWithNothingToPay();
    void vatFromJanuary_data();
    void vatFromJanuary();
    void vatWithinTheYear_data();
    void vatWithinTheYear();
};

void TaxCalendarTest::legalFigures_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<double>("fixed");
    QTest::addColumn<double>("cap"); // -1: none
    QTest::addColumn<double>("usnLimit");
    QTest::addColumn<double>("vat");
    QTest::addColumn<double>("npdLimit");
    QTest::addColumn<int>("carriedFrom"); // 0: every figure the year's own
    QTest::newRow("2024") << 2024 << 49500.0 << 277571.0 << 265800000.0 << -1.0 << 2400000.0 << 0;
    QTest::newRow("2025") << 2025 << 53658.0 << 300888.0 << 450000000.0 << 60000000.0 << 2400000.0 << 0;
    QTest::newRow("2026") << 2026 << 57390.0 << 321818.0 << 490500000.0 << 20000000.0 << 2400000.0 << 0;
    // 2027's УСН limit waits for the year's deflator; 2026's stands in.
    QTest::newRow("2027") << 2027 << 61154.0 << 342923.0 << 490500000.0 << 15000000.0 << 2400000.0 << 2026;
    QTest::newRow("2028") << 2028 << 61154.0 << 342923.0 << 490500000.0 << 10000000.0 << 2400000.0 << 2027;
    QTest::newRow("2045") << 2045 << 61154.0 << 342923.0 << 490500000.0 << 10000000.0 << 2400000.0 << 2028;
}

void TaxCalendarTest::legalFigures()
{
    QFETCH(int, year);
    QFETCH(double, fixed);
    QFETCH(double, cap);
    QFETCH(double, usnLimit);
    QFETCH(double, vat);
    QFETCH(double, npdLimit);
    QFETCH(int, carriedFrom);
    const std::optional<LegalTaxFigures> figures = legalTaxFigures(year);
    QVERIFY(figures);
    QCOMPARE(figures->year, year);
    QCOMPARE(figures->fixedContributions, fixed);
    QCOMPARE(figures->onePercentCap.value_or(-1), cap);
    QCOMPARE(figures->usnIncomeLimit.value_or(-1), usnLimit);
    QCOMPARE(figures->usnVatThreshold.value_or(-1), vat);
    QCOMPARE(figures->npdIncomeLimit, npdLimit);
    QCOMPARE(figures->carriedFrom.value_or(0), carriedFrom);
}

// Years after the table take its latest figures (2028 had none before); years before it have none.
void TaxCalendarTest::yearsBeforeTheTableHaveNone()
{
    QVERIFY(!legalTaxFigures(2023));
    QVERIFY(!legalTaxFigures(1));
}

void TaxCalendarTest::deadlines_data()
{
    QTest::addColumn<QDate>("deadline");
    QTest::addColumn<QDate>("due");
    // 29 and 30 April 2024 were days off by the decree, 1 May a holiday (29.04 before the decree
    // was modelled).
    QTest::newRow("Sunday 28.04.2024") << QDate(2024, 4, 28) << QDate(2024, 5, 2);
    QTest::newRow("working Saturday 28.12.2024") << QDate(2024, 12, 28) << QDate(2024, 12, 28);
    QTest::newRow("31.12.2024 off, then the holidays") << QDate(2024, 12, 31) << QDate(2025, 1, 9);
    QTest::newRow("working Saturday 02.11.2024") << QDate(2024, 11, 2) << QDate(2024, 11, 2);
    QTest::newRow("10.05.2024 off") << QDate(2024, 5, 10) << QDate(2024, 5, 13);
    QTest::newRow("02.05.2025 off") << QDate(2025, 5, 2) << QDate(2025, 5, 5);
    QTest::newRow("13.06.2025 off") << QDate(2025, 6, 13) << QDate(2025, 6, 16);
    QTest::newRow("working Saturday 01.11.2025") << QDate(2025, 11, 1) << QDate(2025, 11, 1);
    QTest::newRow("23.02.2025 a Sunday: 24.02 off by law") << QDate(2025, 2, 23) << QDate(2025, 2, 25);
    QTest::newRow("09.01.2026 off") << QDate(2026, 1, 9) << QDate(2026, 1, 12);
    QTest::newRow("08.03.2026 a Sunday: 09.03 off") << QDate(2026, 3, 8) << QDate(2026, 3, 10);
    QTest::newRow("09.05.2026 a Saturday: 11.05 off") << QDate(2026, 5, 9) << QDate(2026, 5, 12);
    QTest::newRow("31.12.2026 off") << QDate(2026, 12, 31) << QDate(2027, 1, 11);
    QTest::newRow("no decree: 04.11.2028 a Saturday, 06.11 off") << QDate(2028, 11, 4) << QDate(2028, 11, 7);
    QTest::newRow("Sunday 28.07.2024") << QDate(2024, 7, 28) << QDate(2024, 7, 29);
    QTest::newRow("Sunday 28.12.2025") << QDate(2025, 12, 28) << QDate(2025, 12, 29);
    QTest::newRow("Saturday 25.10.2025") << QDate(2025, 10, 25) << QDate(2025, 10, 27);
    QTest::newRow("holiday 08.01.2025") << QDate(2025, 1, 8) << QDate(2025, 1, 9);
    QTest::newRow("holidays then a weekend") << QDate(2028, 1, 1) << QDate(2028, 1, 10);
    QTest::newRow("Tuesday 1 July 2025") << QDate(2025, 7, 1) << QDate(2025, 7, 1);
    QTest::newRow("Monday 12.06.2028") << QDate(2028, 6, 12) << QDate(2028, 6, 13);
}

void TaxCalendarTest::deadlines()
{
    QFETCH(QDate, deadline);
    QFETCH(QDate, due);
    QCOMPARE(TaxDeadlines::nextWorkingDay(deadline), due);
}

void TaxCalendarTest::decreesKnown()
{
    QVERIFY(TaxDeadlines::hasDecree(2024));
    QVERIFY(TaxDeadlines::hasDecree(2026));
    QVERIFY(!TaxDeadlines::hasDecree(2023));
    QVERIFY(!TaxDeadlines::hasDecree(2027));
}

void TaxCalendarTest::onePercentIsCapped()
{
    QCOMPARE(TaxCalculator::_insurance(50000000, 53658, 2025), 53658.0 + 300888); // 497 000 uncapped
    QCOMPARE(TaxCalculator::_insurance(50000000, 53658, 2023), 53658.0 + 497000); // before the table
    QCOMPARE(TaxCalculator::_insurance(50000000, 61154, 2027), 61154.0 + 342923);
    QCOMPARE(TaxCalculator::_insurance(50000000, 61154, 2028), 61154.0 + 342923); // was uncapped
    QCOMPARE(TaxCalculator::_insurance(1000000, 53658, 2025), 53658.0 + 7000);
    // The УСН 6 % tax of a high-income year is no longer understated.
    TaxSettings s = settings(TaxRegime::Usn6);
    const TaxReport year = report(2025, s, {{3, 50000000}});
    QCOMPARE(year.insurancePaid, 53658.0 + 300888);
    QCOMPARE(year.taxPayable, 3000000.0 - 53658 - 300888);
}

void TaxCalendarTest::npdMonthsWithCarry()
{
    // 90 ₽ in January waits for February; June's tax is due on Saturday 28.06 → Monday 30.06.
    // December's 40 ₽ goes with January's tax of the next year, due 28.02.2026, a Saturday
    // (422-ФЗ ст. 11 ч. 3).
    const TaxReport year = report(2025, settings(TaxRegime::Npd), {{1, 2250}, {2, 10000}, {5, 5000}, {12, 1000}});
    const QList<TaxPayment> payments = TaxCalendar::compute(year, settings(TaxRegime::Npd));
    QCOMPARE(lines(payments), (QStringList{"28.03.2025 npd февраль 2025 490.00", "30.06.2025 npd май 2025 200.00",
                                           "02.03.2026 npd декабрь 2025 (с налогом за январь) 40.00"}));
    QCOMPARE(total(payments), year.taxPayable);

    // Registered on 10 March: the first tax period runs to the end of April (ст. 9 ч. 2), so
    // March's 200 ₽ is paid with April's, by 28 May.
    TaxSettings registered = settings(TaxRegime::Npd);
    registered.registrationDate = QDate(2025, 3, 10);
    const TaxReport first = report(2025, registered, {{3, 5000}, {4, 5000}, {5, 5000}});
    QCOMPARE(lines(TaxCalendar::compute(first, registered)),
             (QStringList{"28.05.2025 npd апрель 2025 400.00", "30.06.2025 npd май 2025 200.00"}));
}

void TaxCalendarTest::usn6NeverNegativeAndAddsUp()
{
    const TaxSettings s = settings(TaxRegime::Usn6);
    // Q1 only: 60 000 − 53 658 − 7 000 is below zero, so nothing is due but the contributions.
    const TaxReport q1 = report(2025, s, {{2, 1000000}});
    QCOMPARE(
        lines(TaxCalendar::compute(q1, s)),
        (QStringList{"25.04.2025 usn_notice 1 квартал 2025 0.00", "28.04.2025 usn_advance 1 квартал 2025 0.00",
                     "25.07.2025 usn_notice полугодие 2025 0.00", "28.07.2025 usn_advance полугодие 2025 0.00",
                     "27.10.2025 usn_notice 9 месяцев 2025 0.00", "28.10.2025 usn_advance 9 месяцев 2025 0.00",
                     "29.12.2025 contributions_fixed 2025 год 53658.00", "27.04.2026 usn_declaration 2025 год 0.00",
                     "28.04.2026 usn_tax 2025 год 0.00", "01.07.2026 contributions_1pct 2025 год 7000.00"}));

    // Three million a quarter: each period's tax less the advances before it.
    const TaxReport spread = report(2025, s, {{1, 3000000}, {4, 3000000}, {7, 3000000}, {10, 3000000}});
    const QList<TaxPayment> payments = TaxCalendar::compute(spread, s);
    QStringList advances;
    double tax = 0;
    for (const TaxPayment& p : payments) {
        if (p.kind == QLatin1String("usn_advance") || p.kind == QLatin1String("usn_tax")) {
            advances << QString::number(p.amount, 'f', 2);
            tax += p.amount;
        }
    }
    QCOMPARE(advances, (QStringList{"99342.00", "150000.00", "150000.00", "150000.00"}));
    QCOMPARE(tax, spread.taxPayable);
    QCOMPARE(total(payments), spread.taxPayable + spread.insurancePaid);
}

void TaxCalendarTest::usn15MinimumOnlyInTheYearLine()
{
    const TaxSettings s = settings(TaxRegime::Usn15);
    // The contributions count in each period (they took 1 500 of advance before): 10 000 less
    // 990 000 less 53 658 leaves nothing, and the year ends at the minimum tax of 10 000.
    const TaxReport year = report(2025, s, {{1, 1000000}, {2, -990000}});
    QCOMPARE(year.taxPayable, 10000.0);
    QCOMPARE(amountsDue(TaxCalendar::compute(year, s)), (QStringList{"0.00", "0.00", "0.00", "10000.00"}));
    QVERIFY(TaxCalendar::compute(report(2025, settings(TaxRegime::None), {{1, 5000}}), settings(TaxRegime::None))
                .isEmpty());
}

void TaxCalendarTest::usn15AdvancesCountTheContributions()
{
    // 2026, fixed 57 390: Q1 income 1 000 000 → 1 % of 700 000 = 7 000; (1 000 000 − 64 390) × 15 %.
    TaxSettings s = settings(TaxRegime::Usn15);
    s.ipInsuranceFixed = 57390;
    const TaxReport year = report(2026, s, {{2, 1000000}, {5, -200000}, {8, 600000}});
    // The taxes are the declaration's whole roubles: 140 341.50 → 140 342. Half-year: 800 000 −
    // 57 390 − 5 000 gives 110 641.50 → 110 642, below the first quarter's advance, so the
    // half-year reduces it by 29 700 (the declaration's line 050) instead of showing 0; nine
    // months: (1 400 000 − 57 390 − 11 000) × 15 % = 199 741.50 → 199 742, less the 110 642 before.
    QCOMPARE(amountsDue(TaxCalendar::compute(year, s)), (QStringList{"140342.00", "-29700.00", "89100.00", "0.00"}));
    QCOMPARE(year.taxPayable, 199742.0);
}

// The advances were more than the year's tax: the year's line is negative, never clamped to 0.
void TaxCalendarTest::yearLineReducesWhenAdvancesExceedTheTax()
{
    TaxSettings s = settings(TaxRegime::Usn15);
    s.ipInsuranceFixed = 57390;
    const TaxReport year = report(2026, s, {{2, 1000000}, {11, -1000000}});
    QCOMPARE(year.taxPayable, 10000.0); // the minimum tax
    const QList<TaxPayment> payments = TaxCalendar::compute(year, s);
    QCOMPARE(amountsDue(payments), (QStringList{"140342.00", "0.00", "0.00", "-130342.00"}));
    QVERIFY(std::abs(total(payments) - (year.taxPayable + year.insurancePaid)) < 0.005);
}

void TaxCalendarTest::paymentsAddUpToTaxAndContributions_data()
{
    addCalendarExamples(false);
}

void TaxCalendarTest::paymentsAddUpToTaxAndContributions()
{
    QFETCH(TaxRegime, regime);
    QFETCH(int, year);
    QFETCH(Months, months);
    const TaxSettings s = settings(regime);
    const TaxReport computed = report(year, s, months);
    const QList<TaxPayment> payments = TaxCalendar::compute(computed, s);
    QVERIFY(std::abs(total(payments) - (computed.taxPayable + computed.insurancePaid)) < 0.005);
}

void TaxCalendarTest::deadlinesOfContributionsAndDeclaration()
{
    // The fixed part by 31.12 up to 2024 (31.12.2024 a day off, then the holidays), by 28.12 later.
    const TaxSettings s = settings(TaxRegime::Usn6);
    QStringList seen;
    for (int year : {2024, 2026}) {
        for (const TaxPayment& p : TaxCalendar::compute(report(year, s, {{3, 1000000}}), s)) {
            if (p.kind == QLatin1String("contributions_fixed") || p.kind == QLatin1String("usn_declaration"))
                seen << p.dueDate.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + p.kind;
        }
    }
    QCOMPARE(seen, (QStringList{"09.01.2025 contributions_fixed", "25.04.2025 usn_declaration",
                                "28.12.2026 contributions_fixed", "26.04.2027 usn_declaration"}));
    QCOMPARE(lines(TaxCalendar::compute(report(2024, s, {{1, 1000000}}), s)).first(),
             QStringLiteral("25.04.2024 usn_notice 1 квартал 2024 0.00"));
    QCOMPARE(TaxCalendar::compute(report(2024, s, {{1, 1000000}}), s)[1].dueDate, QDate(2024, 5, 2));
}

void TaxCalendarTest::calendarFromTheDatabase()
{
    AppDatabase& db = AppDatabase::instance();
    TaxSettings npd = settings(TaxRegime::Npd);
    npd.year = 2025;
    await(db.saveTaxSettings(npd));
    m_home.execSql("DELETE FROM operations");
    m_home.execSql("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id, "
                   "payer_type) VALUES ('INCOME', 10000, '2025-03-05', 1, 1, 'INDIVIDUAL'), "
                   "('INCOME', 100, '2025-03-06', 1, 1, 'INDIVIDUAL'), ('INCOME', 99999, '2024-03-06', 1, 1, NULL)");
    QCOMPARE(lines(await(db.getTaxCalendar(2025))), QStringList{"28.04.2025 npd март 2025 404.00"});
    QCOMPARE(failureOf(db.getTaxCalendar(0)), QStringLiteral("Год должен быть от 1 до 9998"));
}

void TaxCalendarTest::calendarFileCarriesTheNewRows()
{
    // УСН 15 % with advances above the year's tax: the file carries the negative year line and
    // the declaration, and its amounts add up to the tax and contributions.
    AppDatabase& db = AppDatabase::instance();
    TaxSettings s = settings(TaxRegime::Usn15);
    s.year = 2026;
    s.ipInsuranceFixed = 57390;
    await(db.saveTaxSettings(s));
    m_home.execSql("DELETE FROM operations");
    m_home.execSql("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id) VALUES "
                   "('INCOME', 1000000, '2026-02-10', 1, 1), ('EXPENSE', 1000000, '2026-11-10', 1, 1)");
    QFile file(await(db.exportTaxCalendarCsv(2026)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("\n2027-04-26,usn_declaration,\"2026 год\",0.0,,\n"));
    QVERIFY(text.contains("\n2027-04-28,usn_tax,\"2026 год\",-130342.0,,\n"));
    QVERIFY(text.contains("\n2026-12-28,contributions_fixed,\"2026 год\",57390.0,,\n"));
}

// УСН 15 % of 2026 with advances above the year's tax, as in the calendar file above.
void TaxCalendarTest::usn15Year()
{
    TestHome& home = m_home;
    TaxSettings s = settings(TaxRegime::Usn15);
    s.year = 2026;
    s.ipInsuranceFixed = 57390;
    await(AppDatabase::instance().saveTaxSettings(s));
    home.execSql("DELETE FROM operations");
    home.execSql("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id) VALUES "
                 "('INCOME', 1000000, '2026-02-10', 1, 1), ('EXPENSE', 1000000, '2026-11-10', 1, 1)");
}

void TaxCalendarTest::reportWorkbookOfTheYear()
{
    usn15Year();
    AppDatabase& db = AppDatabase::instance();
    const QString path = await(db.exportTaxReportWorkbook(2026));
    QVERIFY(path.endsWith(QStringLiteral("tax-report-2026.xlsx")));
    const XlsxReader book(path);
    QVERIFY2(book.error().isEmpty(), qPrintable(book.error()));
    QCOMPARE(book.sheetNames(), (QStringList{"Отчёт", "Платежи"}));

    const QMap<QString, XlsxReader::Cell> report = book.cells(1);
    const auto rowOf = [&report](const QString& text) {
        for (auto it = report.begin(); it != report.end(); ++it) {
            if (it->value == text)
                return it.key().mid(1).toInt();
        }
        return 0;
    };
    const int income = rowOf(QStringLiteral("Доходы"));
    QVERIFY(income > 0);
    QCOMPARE(report.value(QStringLiteral("B%1").arg(income)).value, QStringLiteral("1000000"));
    QCOMPARE(report.value(QStringLiteral("B%1").arg(income)).numberFormat, QStringLiteral("#,##0.00"));
    const int header = rowOf(QStringLiteral("Месяц"));
    QCOMPARE(report.value(QStringLiteral("A%1").arg(header + 2)).value, QStringLiteral("Февраль"));
    QCOMPARE(report.value(QStringLiteral("B%1").arg(header + 2)).value, QStringLiteral("1000000"));
    const int total = header + 13;
    QCOMPARE(report.value(QStringLiteral("A%1").arg(total)).value, QStringLiteral("Итого"));
    QCOMPARE(report.value(QStringLiteral("C%1").arg(total)).formula,
             QStringLiteral("SUM(C%1:C%2)").arg(header + 1).arg(header + 12));
    QCOMPARE(report.value(QStringLiteral("C%1").arg(total)).value, QStringLiteral("1000000"));

    // The calendar: a notice without an amount, a reduction below zero, dates as dates.
    const QMap<QString, XlsxReader::Cell> payments = book.cells(2);
    QCOMPARE(payments.value("D1").value, QStringLiteral("Сумма, ₽"));
    QStringList rows;
    for (int row = 2; payments.contains(QStringLiteral("A%1").arg(row)); ++row) {
        const QDate due = QDate(1899, 12, 30).addDays(payments.value(QStringLiteral("A%1").arg(row)).value.toInt());
        rows << QStringLiteral("%1 %2 %3")
                    .arg(due.toString(Qt::ISODate), payments.value(QStringLiteral("B%1").arg(row)).value,
                         payments.value(QStringLiteral("D%1").arg(row)).value);
    }
    QVERIFY2(rows.contains(QStringLiteral("2027-04-26 Декларация УСН за 2026 год ")), qPrintable(rows.join('|')));
    QVERIFY(rows.contains(QStringLiteral("2027-04-28 Налог УСН за 2026 год -130342")));
    QVERIFY(rows.contains(QStringLiteral("2026-12-28 Фиксированные взносы за 2026 год 57390")));
    QCOMPARE(payments.value("A2").numberFormat, QStringLiteral("dd.mm.yyyy"));
}

// Unfolds the lines of an iCalendar file, checking on the way that each physical line ends in
// CRLF and holds at most 75 octets.
static QStringList unfolded(const QByteArray& ics)
{
    QStringList lines;
    QByteArray current;
    const QList<QByteArray> physical = ics.split('\n');
    for (qsizetype i = 0; i + 1 < physical.size(); ++i) {
        QByteArray line = physical[i];
        if (!line.endsWith('\r') || line.size() - 1 > 75 ||
            QString::fromUtf8(line).contains(QChar::ReplacementCharacter)) // a piece splits a character
            return {QStringLiteral("BAD LINE: ") + QString::fromUtf8(line)};
        line.chop(1);
        if (line.startsWith(' '))
            current += line.mid(1);
        else {
            if (!current.isNull())
                lines << QString::fromUtf8(current);
            current = line;
        }
    }
    lines << QString::fromUtf8(current);
    return lines;
}

void TaxCalendarTest::icsParsesBackWithStableUids()
{
    usn15Year();
    AppDatabase& db = AppDatabase::instance();
    Clock::setNowForTesting(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    const QString path = await(db.exportTaxCalendarIcs(2026));
    QVERIFY(path.endsWith(QStringLiteral("tax-calendar-2026.ics")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = unfolded(file.readAll());
    file.close(); // Windows does not replace a file that is open, and the export below replaces it
    QCOMPARE(lines.first(), QStringLiteral("BEGIN:VCALENDAR"));
    QCOMPARE(lines.last(), QStringLiteral("END:VCALENDAR"));
    QVERIFY(!lines.join('\n').contains(QStringLiteral("BAD LINE")));
    QStringList uids;
    QStringList summaries;
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("UID:")))
            uids << line.mid(4);
        if (line.startsWith(QStringLiteral("SUMMARY:")))
            summaries << line.mid(8);
    }
    QCOMPARE(lines.count(QStringLiteral("BEGIN:VEVENT")), uids.size());
    QCOMPARE(lines.count(QStringLiteral("TRIGGER:-P3D")), uids.size());
    QVERIFY(uids.contains(QStringLiteral("2026-contributions_fixed-2026@brevink")));
    QVERIFY(uids.contains(QStringLiteral("2026-usn_declaration-2026@brevink")));
    QVERIFY2(summaries.contains(
                 QStringLiteral("Фиксированные взносы за 2026 год — 57\u00A0390 ₽")),
             qPrintable(summaries.join('|')));
    QVERIFY(summaries.contains(QStringLiteral("Декларация УСН за 2026 год")));
    QVERIFY(!summaries.join('|').contains(QStringLiteral("Налог УСН"))); // the reduction is no date to keep
    const int declaration = int(lines.indexOf(QStringLiteral("UID:2026-usn_declaration-2026@brevink")));
    QVERIFY(lines.mid(declaration, 4).contains(QStringLiteral("DTSTART;VALUE=DATE:20270426")));
    QVERIFY(lines.mid(declaration, 4).contains(QStringLiteral("DTEND;VALUE=DATE:20270427")));
    const QString stamp = QDateTime(QDate(2026, 12, 17), QTime(9, 0)).toUTC().toString("yyyyMMdd'T'HHmmss'Z'");
    QCOMPARE(lines.count(QStringLiteral("DTSTAMP:") + stamp), uids.size());

    // Another export, later and with a payment marked: the same events by the same UIDs.
    Clock::setNowForTesting(QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
    await(db.markTaxPayment(
        {2026, QStringLiteral("contributions_fixed"), QStringLiteral("2026"), QDate(2026, 12, 1), 57390}));
    QFile again(await(db.exportTaxCalendarIcs(2026)));
    QVERIFY(again.open(QIODevice::ReadOnly));
    const QStringList marked = unfolded(again.readAll());
    QCOMPARE(marked.filter(QRegularExpression(QStringLiteral("^UID:"))),
             lines.filter(QRegularExpression(QStringLiteral("^UID:"))));
    // Paid in full: kept as "Оплачено", without its reminder.
    QVERIFY(marked.contains(QStringLiteral(
        "SUMMARY:Оплачено: Фиксированные взносы за 2026 год — 57\u00A0390 ₽")));
    QCOMPARE(marked.count(QStringLiteral("TRIGGER:-P3D")), uids.size() - 1);
    // A notice follows its advance: an advance of nothing has no notice to keep.
    for (const TaxPayment& payment : await(db.getTaxCalendar(2026))) {
        if (payment.kind == QLatin1String("usn_advance"))
            QCOMPARE(uids.contains(QStringLiteral("2026-usn_notice-%1@brevink").arg(payment.periodCode)),
                     payment.amount > 0);
    }
}

void TaxCalendarTest::icsFoldsAndEscapes_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("summary"); // as written in the file, unfolded
    QTest::newRow("commas and semicolons")
        << "март, апрель; май"
        << "Налог НПД за март\\, апрель\\; май — 1\u00A0234\\,50 ₽";
    QTest::newRow("backslash and a line break") << "a\\b\nc"
                                                << "Налог НПД за a\\\\b\\nc — 1\u00A0234\\,50 ₽";
    // Other control characters (from a restored copy) never reach the file: a calendar program
    // would end the line at one.
    QTest::newRow("NUL, BEL, ESC and CR") << QStringLiteral("a") + QChar(0) + QStringLiteral("b\a\x1b[1m\rc")
                                          << "Налог НПД за ab[1mc — 1\u00A0234\\,50 ₽";
    QTest::newRow("long, folded inside Cyrillic")
        << "x" + QString(60, QChar(u'ж')) << "Налог НПД за x" + QString(60, QChar(u'ж')) + " — 1\u00A0234\\,50 ₽";
}

void TaxCalendarTest::icsFoldsAndEscapes()
{
    QFETCH(QString, period);
    QFETCH(QString, summary);
    TaxPayment payment;
    payment.kind = QStringLiteral("npd");
    payment.period = period;
    payment.periodCode = QStringLiteral("2026-03");
    payment.dueDate = QDate(2026, 4, 28);
    payment.amount = 1234.5;
    const QStringList lines = unfolded(
        TaxCalendarIcs::content(2026, {payment}, QStringLiteral("₽"), QDateTime(QDate(2026, 4, 1), QTime())));
    QVERIFY2(!lines.join('\n').contains(QStringLiteral("BAD LINE")), qPrintable(lines.join('\n')));
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^SUMMARY:"))), QStringList{"SUMMARY:" + summary});
}

void TaxCalendarTest::nextPayment_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<double>("advancePaid"); // of the Q1 advance of 95 610
    QTest::addColumn<double>("taxPaid");     // of the year's tax of 10 000
    QTest::addColumn<QString>("expected");   // the kind and period of what is shown, or empty

    // A notice, an advance, a reduction, contributions paid in full, the declaration and the
    // year's tax, in date order.
    QTest::newRow("before everything: the notice is skipped")
        << QDate(2026, 4, 1) << 0.0 << 0.0 << "usn_advance 2026-Q1";
    QTest::newRow("on the due day") << QDate(2026, 4, 28) << 0.0 << 0.0 << "usn_advance 2026-Q1";
    // An unpaid advance stays first once its day has passed: a debt is never hidden behind a
    // later payment.
    QTest::newRow("overdue, months later") << QDate(2026, 12, 1) << 0.0 << 0.0 << "usn_advance 2026-Q1";
    QTest::newRow("overdue after a part payment") << QDate(2026, 12, 1) << 95000.0 << 0.0 << "usn_advance 2026-Q1";
    QTest::newRow("a reduction and a paid one skipped") << QDate(2026, 4, 29) << 95610.0 << 0.0 << "usn_tax 2026";
    QTest::newRow("one kopeck left of the tax") << QDate(2027, 5, 1) << 95610.0 << 9999.99 << "usn_tax 2026";
    QTest::newRow("all paid: the declaration still to file")
        << QDate(2027, 4, 1) << 95610.0 << 10000.0 << "usn_declaration 2026";
    QTest::newRow("all paid and filed") << QDate(2027, 5, 1) << 95610.0 << 10000.0 << QString();
}

void TaxCalendarTest::nextPayment()
{
    QFETCH(QDate, today);
    QFETCH(double, advancePaid);
    QFETCH(double, taxPaid);
    QFETCH(QString, expected);
    const auto payment = [](QDate due, const char* kind, const char* code, double amount, double paid = 0) {
        TaxPayment p;
        p.dueDate = due;
        p.kind = QLatin1String(kind);
        p.periodCode = QLatin1String(code);
        p.amount = amount;
        if (paid > 0) {
            p.paidOn = due.addDays(-1);
            p.paidAmount = paid;
        }
        return p;
    };
    const QList<TaxPayment> payments{
        payment(QDate(2026, 4, 25), "usn_notice", "2026-Q1", 0),
        payment(QDate(2026, 4, 28), "usn_advance", "2026-Q1", 95610, advancePaid),
        payment(QDate(2026, 7, 28), "usn_advance", "2026-H1", -1200),
        payment(QDate(2026, 12, 28), "contributions_fixed", "2026", 57390, 57390),
        payment(QDate(2027, 4, 27), "usn_declaration", "2026", 0),
        payment(QDate(2027, 4, 28), "usn_tax", "2026", 10000, taxPaid),
    };
    const std::optional<TaxPayment> next = TaxCalendar::nextPayment(payments, today);
    QCOMPARE(next ? next->kind + QLatin1Char(' ') + next->periodCode : QString(), expected);
}

void TaxCalendarTest::marksStayOffLinesWithNothingToPay()
{
    // A mark made when a line had something to pay stays in the settings after the ledger changes;
    // the line that became a reduction, zero or a notice must not read as paid.
    const auto line = [](const char* kind, const char* code, double amount) {
        TaxPayment p;
        p.dueDate = QDate(2026, 7, 28);
        p.kind = QLatin1String(kind);
        p.periodCode = QLatin1String(code);
        p.amount = amount;
        return p;
    };
    QList<TaxPayment> payments{line("usn_advance", "2026-Q1", -1200), line("usn_advance", "2026-H1", 0),
                               line("usn_notice", "2026-9M", 0), line("usn_advance", "2026-9M", 500)};
    QList<TaxPaymentMark> marks;
    for (const TaxPayment& payment : payments)
        marks << TaxPaymentMark{2026, payment.kind, payment.periodCode, QDate(2026, 7, 1), 700};
    TaxPaymentMarks::apply(payments, 2026, marks);
    QCOMPARE(payments[0].isPaid(), false);
    QCOMPARE(payments[1].isPaid(), false);
    QCOMPARE(payments[2].isPaid(), false);
    QCOMPARE(payments[3].isPaid(), true);
    QCOMPARE(payments[3].left(), 0.0);
}

void TaxCalendarTest::vatFromJanuary_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<double>("previousIncome");
    QTest::addColumn<double>("threshold"); // 0: no НДС from January
    // The threshold the article sets for the year, against the income of the year before.
    QTest::newRow("2026 after 30 mln in 2025") << 2026 << 30000000.0 << 20000000.0;
    QTest::newRow("2026 after exactly 20 mln") << 2026 << 20000000.0 << 0.0;
    QTest::newRow("2025 after 61 mln in 2024") << 2025 << 61000000.0 << 60000000.0;
    QTest::newRow("2025 after 59 mln in 2024") << 2025 << 59000000.0 << 0.0;
    QTest::newRow("2024: УСН free of НДС") << 2024 << 100000000.0 << 0.0;
    QTest::newRow("2027 after 16 mln") << 2027 << 16000000.0 << 15000000.0;
    QTest::newRow("2028 after 10.5 mln") << 2028 << 10500000.0 << 10000000.0;
    QTest::newRow("2040 after 10.5 mln") << 2040 << 10500000.0 << 10000000.0;
    QTest::newRow("before the table") << 2020 << 100000000.0 << 0.0;
}

void TaxCalendarTest::vatFromJanuary()
{
    QFETCH(int, year);
    QFETCH(double, previousIncome);
    QFETCH(double, threshold);
    QCOMPARE(vatDueFromJanuary(year, previousIncome).value_or(0), threshold);
}

void TaxCalendarTest::vatWithinTheYear_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QList<double>>("months");
    QTest::addColumn<QDate>("from"); // invalid: the exemption holds all year
    // 2026's threshold is 20 mln: exceeded in January, НДС from 1 February; reached only in
    // February, from 1 March; exactly 20 mln is not above it.
    QTest::newRow("25 mln in January") << 2026 << QList<double>{25000000} << QDate(2026, 2, 1);
    QTest::newRow("19.9 + 5.1 mln") << 2026 << QList<double>{19900000, 5100000} << QDate(2026, 3, 1);
    QTest::newRow("exactly 20 mln") << 2026 << QList<double>{10000000, 10000000} << QDate();
    QTest::newRow("December: from 1 January")
        << 2026 << QList<double>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20000001} << QDate(2027, 1, 1);
    QTest::newRow("2024: УСН free of НДС") << 2024 << QList<double>{100000000} << QDate();
}

void TaxCalendarTest::vatWithinTheYear()
{
    QFETCH(int, year);
    QFETCH(QList<double>, months);
    QFETCH(QDate, from);
    QCOMPARE(vatDueWithinYear(year, months).value_or(QDate()), from);
}

BREVINK_TEST_MAIN(TaxCalendarTest, QCoreApplication)
#include "tst_tax_calendar.moc"
