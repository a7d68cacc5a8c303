#include "Await.h"
#include "TaxFixture.h"
#include "TestMain.h"
#include "data/AppDatabase.h"
#include "tax/TaxCalculator.h"
#include "tax/TaxCalendar.h"
#include "tax/TaxPaymentMarks.h"
#include "tax/TaxpayerCodes.h"
#include "tax/UsnDeclaration.h"
#include "tax/UsnEnd.h"
#include "tax/UsnLosses.h"

#include <QFile>

#include <cmath>

// The figures of the УСН declaration, the marks of payment and the taxpayer's codes.
class TaxDeclarationTest : public QObject
{
    Q_OBJECT

public:
    explicit TaxDeclarationTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;

    static TaxSettings settings(TaxRegime regime, int year)
    {
        TaxSettings s;
        s.regime = regime;
        s.year = year;
        s.npdBonusRemaining = 0;
        s.ipInsuranceFixed = year >= 2026 ? 57390 : 53658;
        return s;
    }

    static TaxReport report(int year, const TaxSettings& s, const Months& months) { return reportOf(year, s, months); }

    // "code=value" of every line with a code, the form's text of each.
    static QStringList formLines(const UsnDeclaration& declaration)
    {
        QStringList lines;
        for (const UsnDeclarationLine& line : declaration.lines(QStringLiteral("45382000")))
            if (!line.code.isEmpty())
                lines << line.code + QLatin1Char('=') + line.formText();
        return lines;
    }

    // The amount of line `code`, unrounded; section 1 comes first, so "110" is its line.
    static double line(const UsnDeclaration& declaration, const QString& code)
    {
        for (const UsnDeclarationLine& line : declaration.lines({}))
            if (line.code == code)
                return line.amount;
        qFatal("no line %s", qPrintable(code));
    }

    static QList<double> signedAmounts(const QList<TaxPayment>& payments, const QString& kind)
    {
        QList<double> amounts;
        for (const TaxPayment& payment : payments)
            if (payment.kind == kind)
                amounts << payment.amount;
        return amounts;
    }

    void insert(const QString& values) const
    {
        m_home.execSql("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id) "
                       "VALUES " +
                       values);
    }

private Q_SLOTS:
    void init() { TestHome::reset(); }

    void innCheckDigits_data();
    void innCheckDigits();
    void oktmoDigits_data();
    void ogrnipCheckDigit_data();
    void ogrnipCheckDigit();
    void bankAccountsAgainstTheBik_data();
    void bankAccountsAgainstTheBik();
    void oktmoDigits();
    void codesSavedAndRefused();
    void marksRead_data();
    void marksRead();
    void marksReplaceAndRemove();
    void markedPaymentsInTheCalendarAndItsFile();
    void damagedMarksMarkNothing();
    void declarationUsn6();
    void declarationUsn15();
    void declarationMinimumTax();
    void regionalRates_data();
    void regionalRates();
    void regionalRateKeptByYearAndRegime();
    void sectionOneFromTheRoundedLines_data();
    void sectionOneFromTheRoundedLines();
    void declarationAgreesWithTheCalendar_data();
    void declarationAgreesWithTheCalendar();
    void declarationFromTheDatabase();
    void contributionPartsFrom2025();
    void rightLostFrom_data();
    void rightLostFrom();
    void usnEndsWithinTheYear_data();
    void usnEndsWithinTheYear();
    void lossesTakenOldestFirstForTenYears();
    void lossesAndMinimumTaxCarried();
    void carriedLossMatchesTheYearsOwnReport();
};

void TaxDeclarationTest::innCheckDigits_data()
{
    QTest::addColumn<QString>("inn");
    QTest::addColumn<QString>("problem");
    const QString length = QStringLiteral("ИНН предпринимателя — 12 цифр");
    const QString digits =
        QStringLiteral("В ИНН ошибка: контрольные цифры не сходятся. Проверьте номер по свидетельству");
    QTest::newRow("valid") << "500100732259" << QString();
    QTest::newRow("valid, check digits 2 and 4") << "770708389324" << QString();
    QTest::newRow("valid, check digit 0") << "366406939705" << QString();
    // The eleventh digit's weighted sum leaves 10 after division by 11: the digit is 0 (the
    // remainder's last digit), not a refusal.
    QTest::newRow("valid, a remainder of 10 gives 0") << "500100700708" << QString();
    QTest::newRow("a remainder of 10 written as 1") << "500100700718" << digits;
    QTest::newRow("not given") << "" << QString();
    QTest::newRow("eleventh digit wrong") << "500100732269" << digits;
    QTest::newRow("twelfth digit wrong") << "500100732258" << digits;
    QTest::newRow("two digits swapped") << "500100723259" << digits;
    QTest::newRow("a company's ten digits") << "7707083893" << length;
    QTest::newRow("thirteen digits") << "5001007322590" << length;
    QTest::newRow("a letter") << "50010073225O" << length;
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf16(u"٥٠٠١٠٠٧٣٢٢٥٩") << length;
}

void TaxDeclarationTest::innCheckDigits()
{
    QFETCH(QString, inn);
    QFETCH(QString, problem);
    QCOMPARE(TaxpayerCodes::innProblem(inn).value_or(QString()), problem);
}

void TaxDeclarationTest::ogrnipCheckDigit_data()
{
    QTest::addColumn<QString>("ogrnip");
    QTest::addColumn<QString>("problem");
    const QString length = QStringLiteral("ОГРНИП — 15 цифр");
    const QString digit =
        QStringLiteral("В ОГРНИП ошибка: контрольная цифра не сходится. Проверьте номер по листу записи ЕГРИП");
    // 30450011600015 = 13 × 2342308584616 + 7: the check digit is 7.
    QTest::newRow("valid") << "304500116000157" << QString();
    // 31686170013322 leaves 6.
    QTest::newRow("valid, another") << "316861700133226" << QString();
    QTest::newRow("not given") << "" << QString();
    QTest::newRow("check digit wrong") << "304500116000158" << digit;
    QTest::newRow("a company's 13-digit ОГРН") << "1027700132195" << length;
    QTest::newRow("a letter") << "30450011600015O" << length;
}

void TaxDeclarationTest::ogrnipCheckDigit()
{
    QFETCH(QString, ogrnip);
    QFETCH(QString, problem);
    QCOMPARE(TaxpayerCodes::ogrnipProblem(ogrnip).value_or(QString()), problem);
}

void TaxDeclarationTest::bankAccountsAgainstTheBik_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("bik");
    QTest::addColumn<bool>("matches");
    // The correspondent accounts as the two banks publish them; the clients' accounts made with
    // the key: for 40802810?00000012345 at БИК …974 the digits 974 4080281 0?00000012345 weighted
    // 7, 1, 3 give last digits summing to a multiple of 10 only for ? = 4.
    QTest::newRow("Сбербанк's correspondent account") << "30101810400000000225"
                                                      << "044525225" << true;
    QTest::newRow("Т-Банк's correspondent account") << "30101810145250000974"
                                                    << "044525974" << true;
    QTest::newRow("a sole trader's account at Т-Банк") << "40802810400000012345"
                                                       << "044525974" << true;
    QTest::newRow("a sole trader's account at Сбербанк") << "40802810838000012345"
                                                         << "044525225" << true;
    QTest::newRow("the key one off") << "40802810500000012345"
                                     << "044525974" << false;
    QTest::newRow("an account of another bank") << "40802810400000012345"
                                                << "044525225" << false;
    // A correspondent account's key takes the БИК's region digits: Moscow's account fails in
    // Saint Petersburg.
    QTest::newRow("Сбербанк's correspondent account in Saint Petersburg") << "30101810500000000653"
                                                                          << "044030653" << true;
    QTest::newRow("a Moscow correspondent account in Saint Petersburg") << "30101810400000000225"
                                                                        << "044030653" << false;
    QTest::newRow("19 digits") << "4080281040000001234"
                               << "044525974" << false;
    QTest::newRow("an 8-digit БИК") << "40802810400000012345"
                                    << "04452597" << false;
}

void TaxDeclarationTest::bankAccountsAgainstTheBik()
{
    QFETCH(QString, account);
    QFETCH(QString, bik);
    QFETCH(bool, matches);
    QCOMPARE(TaxpayerCodes::bankAccountMatchesBik(account, bik), matches);
    const std::optional<QString> problem = account.startsWith(QLatin1String("30101"))
                                               ? TaxpayerCodes::correspondentAccountProblem(account, bik)
                                               : TaxpayerCodes::accountProblem(account, bik);
    // A БИК that is itself wrong is its own field's problem, not the account's.
    if (!TaxpayerCodes::bikProblem(bik))
        QCOMPARE(!problem, matches);
}

void TaxDeclarationTest::oktmoDigits_data()
{
    QTest::addColumn<QString>("oktmo");
    QTest::addColumn<bool>("valid");
    QTest::newRow("8 digits") << "45382000" << true;
    QTest::newRow("11 digits") << "45382000001" << true;
    QTest::newRow("not given") << "" << true;
    QTest::newRow("9 digits") << "453820001" << false;
    QTest::newRow("a space") << "4538 2000" << false;
}

void TaxDeclarationTest::oktmoDigits()
{
    QFETCH(QString, oktmo);
    QFETCH(bool, valid);
    QCOMPARE(!TaxpayerCodes::oktmoProblem(oktmo), valid);
}

void TaxDeclarationTest::codesSavedAndRefused()
{
    AppDatabase& db = AppDatabase::instance();
    TaxSettings s = settings(TaxRegime::Usn6, 2026);
    s.taxpayerName = QStringLiteral("  Иванов Иван Иванович ");
    s.inn = QStringLiteral("500100732259");
    s.oktmo = QStringLiteral("45382000");
    await(db.saveTaxSettings(s));
    const TaxSettings read = await(db.getTaxSettings(2025)); // the codes hold for every year
    QCOMPARE(read.taxpayerName, QStringLiteral("Иванов Иван Иванович"));
    QCOMPARE(read.inn, s.inn);
    QCOMPARE(read.oktmo, s.oktmo);

    // A wrong code is refused by the data layer too, and nothing of the settings is saved.
    s.inn = QStringLiteral("500100732258");
    s.regime = TaxRegime::Npd;
    QCOMPARE(failureOf(db.saveTaxSettings(s)),
             QStringLiteral("В ИНН ошибка: контрольные цифры не сходятся. Проверьте номер по свидетельству"));
    s.inn.clear();
    s.oktmo = QStringLiteral("123");
    QCOMPARE(failureOf(db.saveTaxSettings(s)), QStringLiteral("Код ОКТМО — 8 или 11 цифр"));
    QCOMPARE(await(db.getTaxSettings(2026)).regime, TaxRegime::Usn6);
}

void TaxDeclarationTest::marksRead_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("count"); // -1: damaged
    QTest::newRow("none") << "[]" << 0;
    QTest::newRow("one")
        << R"([{"year":2026,"kind":"usn_advance","period":"2026-Q1","date":"2026-04-27","amount":95610}])" << 1;
    QTest::newRow("the same payment twice: the last counts")
        << R"([{"year":2026,"kind":"npd","period":"2026-03","date":"2026-04-27","amount":1},)"
           R"({"year":2026,"kind":"npd","period":"2026-03","date":"2026-04-28","amount":2}])"
        << 1;
    QTest::newRow("not JSON") << "[{" << -1;
    QTest::newRow("an object") << R"({"year":2026})" << -1;
    QTest::newRow("no date") << R"([{"year":2026,"kind":"npd","period":"2026-03","amount":1}])" << -1;
    QTest::newRow("not a date") << R"([{"year":2026,"kind":"npd","period":"2026-03","date":"2026-02-30","amount":1}])"
                                << -1;
    QTest::newRow("amount 0") << R"([{"year":2026,"kind":"npd","period":"2026-03","date":"2026-04-28","amount":0}])"
                              << -1;
    QTest::newRow("amount as text")
        << R"([{"year":2026,"kind":"npd","period":"2026-03","date":"2026-04-28","amount":"5"}])" << -1;
    QTest::newRow("a year out of range")
        << R"([{"year":1e300,"kind":"npd","period":"2026-03","date":"2026-04-28","amount":5}])" << -1;
    QTest::newRow("a fractional year")
        << R"([{"year":2026.5,"kind":"npd","period":"2026-03","date":"2026-04-28","amount":5}])" << -1;
    QTest::newRow("no kind") << R"([{"year":2026,"period":"2026-03","date":"2026-04-28","amount":5}])" << -1;
}

void TaxDeclarationTest::marksRead()
{
    QFETCH(QString, json);
    QFETCH(int, count);
    const std::optional<QList<TaxPaymentMark>> marks = TaxPaymentMarks::parse(json);
    QCOMPARE(marks ? int(marks->size()) : -1, count);
    if (marks) // what is written reads back the same
        QCOMPARE(TaxPaymentMarks::parse(TaxPaymentMarks::toJson(*marks))->size(), marks->size());
}

void TaxDeclarationTest::marksReplaceAndRemove()
{
    const TaxPaymentMark first{2026, QStringLiteral("npd"), QStringLiteral("2026-03"), QDate(2026, 4, 20), 500};
    const TaxPaymentMark again{2026, QStringLiteral("npd"), QStringLiteral("2026-03"), QDate(2026, 4, 25), 700};
    const TaxPaymentMark other{2025, QStringLiteral("npd"), QStringLiteral("2026-03"), QDate(2026, 4, 25), 9};
    QList<TaxPaymentMark> marks = TaxPaymentMarks::with(TaxPaymentMarks::with({first, other}, again), again);
    QCOMPARE(marks.size(), 2);
    QCOMPARE(marks.last().amount, 700.0);
    marks = TaxPaymentMarks::without(marks, first);
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks.first().year, 2025);
    const QList<TaxPaymentMark> read = *TaxPaymentMarks::parse(TaxPaymentMarks::toJson({again}));
    QCOMPARE(read.first().date, QDate(2026, 4, 25));
    QCOMPARE(read.first().period, QStringLiteral("2026-03"));
}

void TaxDeclarationTest::markedPaymentsInTheCalendarAndItsFile()
{
    AppDatabase& db = AppDatabase::instance();
    await(db.saveTaxSettings(settings(TaxRegime::Usn6, 2026)));
    m_home.execSql("DELETE FROM operations");
    insert("('INCOME', 3000000, '2026-02-10', 1, 1)");
    // Q1: 180 000 − 57 390 − 27 000 = 95 610.
    QList<TaxPayment> payments = await(db.getTaxCalendar(2026));
    const TaxPayment advance = payments[1];
    QCOMPARE(advance.kind, QStringLiteral("usn_advance"));
    QCOMPARE(advance.amount, 95610.0);
    QVERIFY(!advance.isPaid());

    // Part of it paid: the rest is still due; then the fixed contributions in full.
    await(db.markTaxPayment({2026, advance.kind, advance.periodCode, QDate(2026, 4, 27), 90000}));
    await(db.markTaxPayment(
        {2026, QStringLiteral("contributions_fixed"), QStringLiteral("2026"), QDate(2026, 3, 2), 57390}));
    payments = await(db.getTaxCalendar(2026));
    QCOMPARE(payments[1].paidOn, QDate(2026, 4, 27));
    QCOMPARE(payments[1].left(), 5610.0);
    for (const TaxPayment& payment : payments)
        QCOMPARE(payment.isPaid(),
                 (payment.kind == QLatin1String("usn_advance") && payment.periodCode == QLatin1String("2026-Q1")) ||
                     payment.kind == QLatin1String("contributions_fixed"));
    // The same payment of another year is another payment.
    const QList<TaxPayment> before = await(db.getTaxCalendar(2025));
    QVERIFY(std::none_of(before.begin(), before.end(), [](const TaxPayment& p) { return p.isPaid(); }));

    QFile file(await(db.exportTaxCalendarCsv(2026)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("\n2026-04-28,usn_advance,\"1 квартал 2026\",95610.0,2026-04-27,90000.0\n"));
    QVERIFY(text.contains("\n2026-12-28,contributions_fixed,\"2026 год\",57390.0,2026-03-02,57390.0\n"));
    QVERIFY(text.contains("\n2026-07-28,usn_advance,\"полугодие 2026\",0.0,,\n"));

    await(db.unmarkTaxPayment({2026, advance.kind, advance.periodCode, {}, 0}));
    QVERIFY(!await(db.getTaxCalendar(2026))[1].isPaid());
    QCOMPARE(failureOf(db.markTaxPayment({2026, advance.kind, advance.periodCode, QDate(2026, 4, 27), 0})),
             QStringLiteral("Сумма оплаты должна быть больше нуля"));
    QCOMPARE(failureOf(db.markTaxPayment({2026, advance.kind, advance.periodCode, QDate(), 5})),
             QStringLiteral("Укажите дату оплаты"));
}

void TaxDeclarationTest::damagedMarksMarkNothing()
{
    AppDatabase& db = AppDatabase::instance();
    await(db.saveTaxSettings(settings(TaxRegime::Usn6, 2026)));
    m_home.execSql("DELETE FROM operations");
    insert("('INCOME', 3000000, '2026-02-10', 1, 1)");
    m_home.execSql("INSERT OR REPLACE INTO app_settings (key, value) VALUES ('tax_payments', '[{\"year\": \"x\"')");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("marks of tax payments are damaged")));
    const QList<TaxPayment> payments = await(db.getTaxCalendar(2026));
    QCOMPARE(payments.size(), 10);
    QVERIFY(std::none_of(payments.begin(), payments.end(), [](const TaxPayment& p) { return p.isPaid(); }));
    // Marking again starts afresh instead of failing.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("marks of tax payments are damaged")));
    await(db.markTaxPayment({2026, QStringLiteral("usn_advance"), QStringLiteral("2026-Q1"), QDate(2026, 4, 27), 1}));
    QVERIFY(await(db.getTaxCalendar(2026))[1].isPaid());
}

void TaxDeclarationTest::declarationUsn6()
{
    // 2026, fixed 57 390: 1 000 000 in February, 2 000 000 in May, nothing after.
    // Q1: 60 000 − (57 390 + 7 000) → 0, the contributions cut to the tax (line 140 = 130).
    // Half-year: 180 000 − (57 390 + 27 000) = 95 610. The year likewise.
    const TaxSettings s = settings(TaxRegime::Usn6, 2026);
    const UsnDeclaration declaration = UsnDeclaration::of(report(2026, s, {{2, 1000000}, {5, 2000000}}), s);
    QCOMPARE(formLines(declaration),
             (QStringList{"010=45382000", "020=0",       "030=45382000", "040=95610",   "050=0",      "060=45382000",
                          "070=0",        "080=0",       "090=45382000", "100=0",       "110=0",      "102=2",
                          "110=1000000",  "111=3000000", "112=3000000",  "113=3000000", "120=6.0",    "121=6.0",
                          "122=6.0",      "123=6.0",     "130=60000",    "131=180000",  "132=180000", "133=180000",
                          "140=60000",    "141=84390",   "142=84390",    "143=84390"}));
}

void TaxDeclarationTest::declarationUsn15()
{
    // The calendar's example: 2026, 1 000 000 in February, 200 000 of expenses in May, 600 000 in
    // August. Contributions: 57 390 + 1 % over 300 000 of the income less the expenses.
    const TaxSettings s = settings(TaxRegime::Usn15, 2026);
    const UsnDeclaration declaration =
        UsnDeclaration::of(report(2026, s, {{2, 1000000}, {5, -200000}, {8, 600000}}), s);
    // Tax: 140 341.50, 110 641.50, 199 741.50, 199 741.50, each in whole roubles with 50 kopecks
    // rounded up; the half-year reduces by 29 700 and nine months adds 89 100 to the 110 642 left.
    QCOMPARE(formLines(declaration),
             (QStringList{"010=45382000", "020=140342",  "030=45382000", "040=0",       "050=29700",  "060=45382000",
                          "070=89100",    "080=0",       "090=45382000", "100=0",       "110=0",      "120=0",
                          "210=1000000",  "211=1000000", "212=1600000",  "213=1600000", "220=64390",  "221=262390",
                          "222=268390",   "223=268390",  "230=0",        "240=935610",  "241=737610", "242=1331610",
                          "243=1331610",  "250=0",       "251=0",        "252=0",       "253=0",      "260=15.0",
                          "261=15.0",     "262=15.0",    "263=15.0",     "270=140342",  "271=110642", "272=199742",
                          "273=199742",   "280=16000"}));
    QCOMPARE(line(declaration, QStringLiteral("020")), 140342.0);
}

void TaxDeclarationTest::sectionOneFromTheRoundedLines_data()
{
    QTest::addColumn<TaxRegime>("regime");
    QTest::addColumn<Months>("months");
    QTest::addColumn<QStringList>("expected"); // lines of section 1 and the taxes of section 2
    QTest::addColumn<double>("yearTax");
    // 2026, 15 %, income 1.5 / 1.0 / 1.0 / 1.5 M and expenses 0.9 / 1.1 / 1.4 / 1.3 M by quarter,
    // the fixed 57 390 counted from Q1. Q1: 1 % of (600 000 − 300 000) = 3 000; base 1 500 000 −
    // 960 390 = 539 610; tax 80 941.50 → 80 942. H1: 1 % 2 000, base 440 610, tax 66 091.50 →
    // 66 092. Nine months: base 42 610, tax 6 391.50 → 6 392. Year: base 242 610, tax 36 391.50 →
    // 36 392 below the minimum tax 50 000. Line 120 = 50 000 − (80 942 − 14 850 − 59 700) = 43 608.
    QTest::newRow("15 %, the minimum tax")
        << TaxRegime::Usn15 << Months{{1, 1500000}, {1, -900000},  {4, 1000000},  {4, -1100000},
                                      {7, 1000000}, {7, -1400000}, {10, 1500000}, {10, -1300000}}
        << QStringList{"020=80942", "040=0",     "050=14850", "070=0",    "080=59700", "100=0",    "110=0",
                       "120=43608", "270=80942", "271=66092", "272=6392", "273=36392", "280=50000"}
        << 50000.0;
    // 2026, 6 %, 2 000 050 in March: line 130 = 120 003; line 140 = 57 390 + 1 % of 1 700 050 =
    // 74 390.50 → 74 391; line 020 = 120 003 − 74 391 = 45 612.
    QTest::newRow("6 %, the contributions rounded")
        << TaxRegime::Usn6 << Months{{3, 2000050}}
        << QStringList{"020=45612", "040=0", "050=0", "070=0", "080=0", "100=0", "110=0", "130=120003", "140=74391"}
        << 45612.0;
}

// Section 1 is its formulas on section 2's whole-rouble lines, and the calendar pays exactly the
// year's tax.
void TaxDeclarationTest::sectionOneFromTheRoundedLines()
{
    QFETCH(TaxRegime, regime);
    QFETCH(Months, months);
    QFETCH(QStringList, expected);
    QFETCH(double, yearTax);
    const TaxSettings s = settings(regime, 2026);
    const TaxReport year = report(2026, s, months);
    const QStringList lines = formLines(UsnDeclaration::of(year, s));
    for (const QString& line : expected)
        QVERIFY2(lines.contains(line), qPrintable(line + QStringLiteral(" in ") + lines.join(u' ')));
    QCOMPARE(year.taxPayable, yearTax);
    double paid = 0;
    for (const TaxPayment& payment : TaxCalendar::compute(year, s))
        if (payment.kind == QLatin1String("usn_advance") || payment.kind == QLatin1String("usn_tax"))
            paid += payment.amount;
    QCOMPARE(paid, yearTax);
}

void TaxDeclarationTest::regionalRates_data()
{
    QTest::addColumn<TaxRegime>("regime");
    QTest::addColumn<double>("rate");
    QTest::addColumn<Months>("months");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<double>("yearTax");
    const QString basis = QStringLiteral("0002.0001.0000");
    // 2026, 15 % at 5 %: 2 000 000 of income, 1 000 000 of expenses, contributions 57 390 + 1 % of
    // 700 000 = 64 390; base 935 610; 5 % = 46 780.50 → 46 781, above the minimum tax of 20 000.
    QTest::newRow("15 % lowered to 5 %") << TaxRegime::Usn15 << 5.0 << Months{{2, 2000000}, {2, -1000000}}
                                         << QStringList{"260=5.0",   "263=5.0",   "264=" + basis, "273=46781",
                                                        "280=20000", "020=46781", "100=0"}
                                         << 46781.0;
    // The same at 1 %: 9 356.10 → 9 356, below the minimum tax, which stays 1 % of the income.
    QTest::newRow("15 % lowered to 1 %") << TaxRegime::Usn15 << 1.0 << Months{{2, 2000000}, {2, -1000000}}
                                         << QStringList{"263=1.0", "273=9356", "280=20000", "020=9356", "120=10644"}
                                         << 20000.0;
    // 6 % at 4 %: 5 000 000 in March: 200 000 less the contributions 57 390 + 47 000 = 95 610.
    QTest::newRow("6 % lowered to 4 %") << TaxRegime::Usn6 << 4.0 << Months{{3, 5000000}}
                                        << QStringList{"120=4.0", "124=" + basis, "130=200000", "140=104390",
                                                       "020=95610"}
                                        << 95610.0;
    // 6 % at 1 %: the tax of 10 000 is reduced to 0 by the contributions, never below.
    QTest::newRow("6 % lowered to 1 %") << TaxRegime::Usn6 << 1.0 << Months{{3, 1000000}}
                                        << QStringList{"130=10000", "140=10000", "020=0"} << 0.0;
}

// A region's lower rate (НК РФ ст. 346.20 пп. 1–2) in the report, the declaration and the
// calendar; the minimum tax stays 1 % of the income.
void TaxDeclarationTest::regionalRates()
{
    QFETCH(TaxRegime, regime);
    QFETCH(double, rate);
    QFETCH(Months, months);
    QFETCH(QStringList, expected);
    QFETCH(double, yearTax);
    TaxSettings s = settings(regime, 2026);
    s.usnRatePercent = rate;
    s.usnRateBasis = QStringLiteral("0002.0001.0000");
    const TaxReport year = report(2026, s, months);
    const QStringList lines = formLines(UsnDeclaration::of(year, s));
    for (const QString& line : expected)
        QVERIFY2(lines.contains(line), qPrintable(line + QStringLiteral(" in ") + lines.join(u' ')));
    QCOMPARE(year.taxPayable, yearTax);
}

// The rate is the year's and the regime's: refused above the general rate, kept for its year,
// and another regime or year has the general one.
void TaxDeclarationTest::regionalRateKeptByYearAndRegime()
{
    AppDatabase& db = AppDatabase::instance();
    TaxSettings s = settings(TaxRegime::Usn6, 2026);
    s.usnRatePercent = 7;
    QCOMPARE(failureOf(db.saveTaxSettings(s)), QStringLiteral("Ставка УСН должна быть от 0 до 6 %"));
    s.usnRatePercent = 0; // the tax holidays
    s.usnRateBasis = QStringLiteral("0001.0001.0001");
    await(db.saveTaxSettings(s));
    QCOMPARE(await(db.getTaxSettings(2026)).usnRatePercent, std::optional(0.0));
    QCOMPARE(await(db.getTaxSettings(2026)).usnRateBasis, QStringLiteral("0001.0001.0001"));
    QVERIFY(!await(db.getTaxSettings(2027)).usnRatePercent);
    s.regime = TaxRegime::Usn15;
    s.usnRatePercent.reset();
    await(db.saveTaxSettings(s));
    QVERIFY(!await(db.getTaxSettings(2026)).usnRatePercent); // 15 % has none of its own
}

void TaxDeclarationTest::declarationMinimumTax()
{
    // 2025: 1 000 000 of income, 990 000 of expenses: a loss with the contributions; the minimum
    // tax of 10 000 goes into line 120, not 100.
    TaxSettings s = settings(TaxRegime::Usn15, 2025);
    UsnDeclaration declaration = UsnDeclaration::of(report(2025, s, {{1, 1000000}, {2, -990000}}), s);
    QCOMPARE(line(declaration, QStringLiteral("253")), 990000 + 53658 + 0.0 - 1000000);
    QCOMPARE(line(declaration, QStringLiteral("100")), 0.0);
    QCOMPARE(line(declaration, QStringLiteral("120")), 10000.0);
    QCOMPARE(line(declaration, QStringLiteral("280")), 10000.0);

    // Advances above the minimum tax: line 110 reduces them, nothing in 100 or 120.
    s = settings(TaxRegime::Usn15, 2026);
    declaration = UsnDeclaration::of(report(2026, s, {{2, 1000000}, {11, -1000000}}), s);
    QCOMPARE(line(declaration, QStringLiteral("020")), 140342.0);
    QCOMPARE(line(declaration, QStringLiteral("110")), 130342.0);
    QCOMPARE(line(declaration, QStringLiteral("120")), 0.0);
    QCOMPARE(line(declaration, QStringLiteral("100")), 0.0);
}

void TaxDeclarationTest::declarationAgreesWithTheCalendar_data()
{
    addCalendarExamples(true);
}

void TaxDeclarationTest::declarationAgreesWithTheCalendar()
{
    QFETCH(TaxRegime, regime);
    QFETCH(int, year);
    QFETCH(Months, months);
    const TaxSettings s = settings(regime, year);
    const TaxReport computed = report(year, s, months);
    const UsnDeclaration declaration = UsnDeclaration::of(computed, s);
    const QList<TaxPayment> calendar = TaxCalendar::compute(computed, s);
    const QList<double> advances = signedAmounts(calendar, QStringLiteral("usn_advance"));
    QCOMPARE(advances.size(), 3);
    QCOMPARE(advances[0], line(declaration, QStringLiteral("020")));
    QCOMPARE(advances[1], line(declaration, QStringLiteral("040")) - line(declaration, QStringLiteral("050")));
    QCOMPARE(advances[2], line(declaration, QStringLiteral("070")) - line(declaration, QStringLiteral("080")));
    const double yearLine = line(declaration, QStringLiteral("100")) - line(declaration, QStringLiteral("110")) +
                            (regime == TaxRegime::Usn15 ? line(declaration, QStringLiteral("120")) : 0);
    QCOMPARE(signedAmounts(calendar, QStringLiteral("usn_tax")), QList<double>{yearLine});
    // And the year's figures are the report's.
    const QString income = regime == TaxRegime::Usn6 ? QStringLiteral("113") : QStringLiteral("213");
    QCOMPARE(line(declaration, income), computed.income);
    if (regime == TaxRegime::Usn6) {
        QCOMPARE(line(declaration, QStringLiteral("133")) - line(declaration, QStringLiteral("143")),
                 computed.taxPayable);
    } else {
        QCOMPARE(line(declaration, QStringLiteral("223")), computed.expense);
        QCOMPARE(line(declaration, QStringLiteral("243")), computed.taxBase);
    }
}

void TaxDeclarationTest::declarationFromTheDatabase()
{
    AppDatabase& db = AppDatabase::instance();
    await(db.saveTaxSettings(settings(TaxRegime::Usn6, 2026)));
    m_home.execSql("DELETE FROM operations");
    insert("('INCOME', 1000000, '2026-02-10', 1, 1), ('INCOME', 2000000, '2026-05-10', 1, 1), "
           "('EXPENSE', 500000, '2026-05-11', 1, 2), ('INCOME', 7, '2025-12-31', 1, 1)");
    const UsnDeclaration declaration = await(db.getUsnDeclaration(2026));
    QCOMPARE(line(declaration, QStringLiteral("113")), 3000000.0);
    QCOMPARE(line(declaration, QStringLiteral("040")), 95610.0);
    QCOMPARE(line(declaration, QStringLiteral("040")), await(db.getTaxCalendar(2026))[3].amount);

    TaxSettings npd = settings(TaxRegime::Npd, 2026);
    await(db.saveTaxSettings(npd));
    QVERIFY(await(db.getUsnDeclaration(2026)).lines({}).isEmpty());
}

void TaxDeclarationTest::contributionPartsFrom2025()
{
    // Under the contributions line, the fixed part and the 1 % apart, from the 2025 form on.
    for (int year : {2024, 2025}) {
        const TaxSettings s = settings(TaxRegime::Usn6, year);
        const UsnDeclaration declaration = UsnDeclaration::of(report(year, s, {{2, 2000000}}), s);
        QStringList parts;
        for (const UsnDeclarationLine& line : declaration.lines({}))
            if (line.kind == UsnDeclarationLine::Kind::Part)
                parts << line.formText();
        const QStringList expected{"53658", "17000", "53658", "17000", "53658", "17000", "53658", "17000"};
        QCOMPARE(parts, year == 2024 ? QStringList() : expected);
    }
    // The parts make up line 140 where the tax was less than the contributions: 500 000 in
    // February 2026 give a tax of 30 000 against 57 390 + 2 000, so the fixed part is 30 000 and
    // the 1 % nothing; registered in December (16 578,55 of fixed contributions) with no income,
    // both are 0, as the line is.
    struct Case
    {
        Months months;
        QDate registered;
        QStringList parts;
    };
    const Case cases[] = {{{{2, 500000}}, {}, {"30000", "0", "30000", "0", "30000", "0", "30000", "0"}},
                          {{}, QDate(2026, 12, 3), {"0", "0", "0", "0", "0", "0", "0", "0"}}};
    for (const Case& c : cases) {
        TaxSettings s = settings(TaxRegime::Usn6, 2026);
        s.registrationDate = c.registered;
        const UsnDeclaration declaration = UsnDeclaration::of(report(2026, s, c.months), s);
        QStringList parts;
        for (const UsnDeclarationLine& line : declaration.lines({}))
            if (line.kind == UsnDeclarationLine::Kind::Part)
                parts << line.formText();
        QCOMPARE(parts, c.parts);
    }
}

void TaxDeclarationTest::rightLostFrom_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QList<double>>("monthly");
    QTest::addColumn<QDate>("lostFrom");
    const double m = 1000000;
    // From 2025 the 1st of the month in which the income passed the limit (НК РФ ст. 346.13 п. 4,
    // 176-ФЗ); up to 2024 the start of its quarter.
    QTest::newRow("2026, November") << 2026 << QList<double>(12, 45 * m) << QDate(2026, 11, 1);
    QTest::newRow("2026, reached, not passed") << 2026 << QList<double>{490.5 * m} << QDate();
    QTest::newRow("2026, passed by a kopeck in January")
        << 2026 << QList<double>{490.5 * m + 0.01} << QDate(2026, 1, 1);
    QTest::newRow("2026, May") << 2026 << QList<double>{200 * m, 200 * m, 50 * m, 30 * m, 20 * m} << QDate(2026, 5, 1);
    QTest::newRow("2024, May: the quarter")
        << 2024 << QList<double>{100 * m, 100 * m, 50 * m, 10 * m, 10 * m} << QDate(2024, 4, 1);
}

void TaxDeclarationTest::rightLostFrom()
{
    QFETCH(int, year);
    QFETCH(QList<double>, monthly);
    QFETCH(QDate, lostFrom);
    const double limit = year >= 2026 ? 490500000 : 265800000;
    QCOMPARE(UsnEnd::rightLostFrom(year, limit, monthly).value_or(QDate()), lostFrom);
}

void TaxDeclarationTest::usnEndsWithinTheYear_data()
{
    QTest::addColumn<Months>("months");
    QTest::addColumn<QDate>("deregistered");
    QTest::addColumn<double>("yearTax");
    QTest::addColumn<QList<double>>("advances");
    QTest::addColumn<QList<double>>("incomeLines"); // 110–113
    QTest::addColumn<QDate>("taxDue");
    QTest::addColumn<QDate>("declarationDue");
    QTest::addColumn<QString>("contributionsDue");
    const double m = 1000000;
    Months monthly;
    for (int month = 1; month <= 12; ++month)
        monthly << std::pair(month, 45 * m);
    // УСН 6 % of 2026, limit 490,5 M, contributions 57 390 + 321 818 (the 1 % capped) = 379 208.
    // 45 M a month passes the limit in November: УСН covers January to October, 450 M:
    // 27 000 000 − 379 208 = 26 620 792. Advances 8 100 000 − 379 208 = 7 720 792, then 8 100 000
    // twice; the year adds 2 700 000, due the 28th of the month after the quarter of the loss
    // (НК РФ ст. 346.21 п. 7), the declaration by the 25th (ст. 346.23 п. 3).
    QTest::newRow("limit passed in November")
        << monthly << QDate() << 26620792.0 << QList<double>{7720792, 8100000, 8100000}
        << QList<double>{135 * m, 270 * m, 405 * m, 450 * m} << QDate(2027, 1, 28) << QDate(2027, 1, 25)
        << QStringLiteral("2026-12-28 2027-07-01");
    // Passed in May: only the first quarter ended under УСН. January to April, 480 M:
    // 28 800 000 − 379 208 = 28 420 792; the first quarter's 450 M gave 26 620 792, so the year
    // adds 1 800 000, due 28 July; the declaration's 25 July is a Saturday.
    QTest::newRow("limit passed in May") << Months{{1, 200 * m}, {2, 200 * m}, {3, 50 * m}, {4, 30 * m}, {5, 20 * m}}
                                         << QDate() << 28420792.0 << QList<double>{26620792}
                                         << QList<double>{450 * m, 0, 0, 480 * m} << QDate(2026, 7, 28)
                                         << QDate(2026, 7, 27) << QStringLiteral("2026-12-28 2027-07-01");
    // Closed on 15 June: fixed contributions for 5,5 months, 26 303,75 (ст. 430 п. 5), and 1 % of
    // 700 000, 7 000: 33 304 against 60 000 of tax. The half-year did not end under УСН, so the
    // first quarter's 26 696 is the year's tax; August's income is not УСН's. The tax by 28 July,
    // the declaration by 25 July (ст. 346.23 п. 2) — a Saturday, so 27 July; the contributions
    // within 15 days (ст. 432 п. 5).
    QTest::newRow("closed in June") << Months{{2, 1 * m}, {8, 1 * m}} << QDate(2026, 6, 15) << 26696.0
                                    << QList<double>{26696} << QList<double>{1 * m, 0, 0, 1 * m} << QDate(2026, 7, 28)
                                    << QDate(2026, 7, 27) << QStringLiteral("2026-06-30 2026-06-30");
    // Closed the year before: nothing of 2026 is УСН's.
    QTest::newRow("closed in 2025") << Months{{2, 1 * m}} << QDate(2025, 6, 15) << 0.0 << QList<double>{}
                                    << QList<double>{0, 0, 0, 0} << QDate() << QDate() << QString();
}

void TaxDeclarationTest::usnEndsWithinTheYear()
{
    QFETCH(Months, months);
    QFETCH(QDate, deregistered);
    QFETCH(double, yearTax);
    QFETCH(QList<double>, advances);
    QFETCH(QList<double>, incomeLines);
    QFETCH(QDate, taxDue);
    QFETCH(QDate, declarationDue);
    QFETCH(QString, contributionsDue);
    TaxSettings s = settings(TaxRegime::Usn6, 2026);
    s.usnLimit = 490500000;
    s.deregistrationDate = deregistered;
    const TaxReport computed = report(2026, s, months);
    QCOMPARE(computed.taxPayable, yearTax);
    const UsnDeclaration declaration = UsnDeclaration::of(computed, s);
    QList<double> incomes;
    for (const UsnDeclarationLine& line : declaration.lines({}))
        if (line.section == QLatin1String("2.1.1") && line.code.startsWith(QLatin1String("11")))
            incomes << line.amount;
    QCOMPARE(incomes, incomeLines);
    QCOMPARE(line(declaration, QStringLiteral("133")) - line(declaration, QStringLiteral("143")), yearTax);

    const QList<TaxPayment> calendar = TaxCalendar::compute(computed, s);
    QCOMPARE(signedAmounts(calendar, QStringLiteral("usn_advance")), advances);
    QCOMPARE(signedAmounts(calendar, QStringLiteral("usn_notice")).size(), advances.size());
    double advanced = 0;
    for (double advance : advances)
        advanced += advance;
    QDate paid;
    QDate declared;
    QStringList contributions;
    for (const TaxPayment& payment : calendar) {
        if (payment.kind == QLatin1String("usn_tax")) {
            QCOMPARE(payment.amount, yearTax - advanced);
            paid = payment.dueDate;
        } else if (payment.kind == QLatin1String("usn_declaration")) {
            declared = payment.dueDate;
        } else if (payment.kind.startsWith(QLatin1String("contributions"))) {
            contributions << payment.dueDate.toString(Qt::ISODate);
        }
    }
    QCOMPARE(paid, taxDue);
    QCOMPARE(declared, declarationDue);
    QCOMPARE(contributions.join(QLatin1Char(' ')), contributionsDue);
}

// A 2026 under 15 % with a base of 170 000 before losses: income 1 000 000 in March, expenses
// 772 610, contributions 57 390 (no 1 %: the base is under 300 000).
void TaxDeclarationTest::lossesTakenOldestFirstForTenYears()
{
    const TaxSettings s = settings(TaxRegime::Usn15, 2026);
    UsnCarry carry;
    carry.losses = {{2016, 200000}, {2024, 40000}};
    const TaxReport year =
        TaxCalculator::compute(2026, s, {{true, 3, 1000000, {}}, {false, 4, 772610, {}}}, QStringLiteral("₽"), carry);
    // The losses carried take the whole base: 240 000 against 170 000.
    QCOMPARE(year.taxBase, 0.0);
    const UsnDeclaration declaration = UsnDeclaration::of(year, s);
    QCOMPARE(line(declaration, QStringLiteral("230")), 170000.0);
    // 10 000 of minimum tax against 0: the difference goes into 2027's expenses. Oldest first:
    // 2016's gave the 170 000, and its 30 000 left cannot reach 2027 (ten years, ст. 346.18 п. 7);
    // 2024's is untouched.
    const UsnCarry next = UsnLosses::next(year, s, {});
    QCOMPARE(next.minimumTaxDifference, 10000.0);
    QCOMPARE(next.losses, (QMap<int, double>{{2024, 40000}}));
    // A year with a loss adds it; an entered loss of a year replaces the ledger's own.
    const TaxReport lossYear =
        TaxCalculator::compute(2026, s, {{true, 3, 100000, {}}, {false, 4, 200000, {}}}, QStringLiteral("₽"), {});
    QCOMPARE(UsnLosses::next(lossYear, s, {}).losses, (QMap<int, double>{{2026, 157390}}));
    QCOMPARE(UsnLosses::next(lossYear, s, {{2026, 150000}}).losses, (QMap<int, double>{{2026, 150000}}));
    // Kept as the user entered them; a damaged value is none.
    QCOMPARE(UsnLosses::parse(UsnLosses::toJson({{2023, 150000.5}, {2024, 0}})),
             std::optional(QMap<int, double>{{2023, 150000.5}}));
    QCOMPARE(UsnLosses::parse(QStringLiteral(R"({"2023": -1})")), std::nullopt);
    QCOMPARE(UsnLosses::parse(QStringLiteral(R"({"x": 1})")), std::nullopt);
}

// УСН 15 % over three years, from the database.
// 2025 (fixed 53 658): income 1 000 000 in March, expenses 1 500 000 in June. The base is below
// zero: a loss of 1 553 658 − 1 000 000 = 553 658; the tax 0 against a minimum of 10 000, so the
// difference 10 000 is an expense of 2026's year once paid (НК РФ ст. 346.18 п. 6).
// 2026 (fixed 57 390): income 3 000 000 in March, expenses 1 000 000 in May; the 1 % of
// 1 700 000 is 17 000. Line 223: 1 000 000 + 74 390 + 10 000 = 1 084 390 (220–222 without the
// 10 000); before losses 3 000 000 − 1 084 390 = 1 915 610; 2025's loss is taken whole (line 230,
// ст. 346.18 п. 7): base 1 361 952, tax 15 % 204 292,80 → 204 293.
// With a loss of 100 000 entered for 2024 (a year before the ledger) the base takes 653 658:
// 1 261 952, tax 189 292,80 → 189 293. One entered for 2015 is past its ten years.
void TaxDeclarationTest::lossesAndMinimumTaxCarried()
{
    AppDatabase& db = AppDatabase::instance();
    for (int year : {2025, 2026, 2027})
        await(db.saveTaxSettings(settings(TaxRegime::Usn15, year)));
    m_home.execSql("DELETE FROM operations");
    insert("('INCOME', 1000000, '2025-03-10', 1, 1), ('EXPENSE', 1500000, '2025-06-10', 1, 2), "
           "('INCOME', 3000000, '2026-03-10', 1, 1), ('EXPENSE', 1000000, '2026-05-10', 1, 2)");
    const UsnDeclaration loss = await(db.getUsnDeclaration(2025));
    QCOMPARE(line(loss, QStringLiteral("253")), 553658.0);
    QCOMPARE(line(loss, QStringLiteral("120")), 10000.0);
    // The minimum tax counts once it is paid.
    QCOMPARE(line(await(db.getUsnDeclaration(2026)), QStringLiteral("223")), 1074390.0);
    await(db.markTaxPayment({2025, QStringLiteral("usn_tax"), QStringLiteral("2025"), QDate(2026, 4, 20), 10000}));

    UsnDeclaration declaration = await(db.getUsnDeclaration(2026));
    QCOMPARE(line(declaration, QStringLiteral("222")), 1074390.0);
    QCOMPARE(line(declaration, QStringLiteral("223")), 1084390.0);
    QCOMPARE(line(declaration, QStringLiteral("230")), 553658.0);
    QCOMPARE(line(declaration, QStringLiteral("243")), 1361952.0);
    QCOMPARE(line(declaration, QStringLiteral("273")), 204293.0);
    const TaxReport report = await(db.getTaxReport(2026));
    QCOMPARE(report.taxPayable, 204293.0);
    QCOMPARE(report.taxBase, 1361952.0);
    QCOMPARE(report.expense, 1084390.0);
    // 2027 has nothing left to carry.
    QCOMPARE(line(await(db.getUsnDeclaration(2027)), QStringLiteral("230")), 0.0);

    for (int year : {2015, 2024}) {
        TaxSettings before = settings(TaxRegime::Usn15, year);
        before.usnLossEntered = 100000;
        await(db.saveTaxSettings(before));
    }
    QCOMPARE(await(db.getTaxSettings(2024)).usnLossEntered, 100000.0);
    declaration = await(db.getUsnDeclaration(2026));
    QCOMPARE(line(declaration, QStringLiteral("230")), 653658.0);
    QCOMPARE(line(declaration, QStringLiteral("273")), 189293.0);
    // The home page's report, read with the year before's, carries the same.
    QCOMPARE(await(db.getTaxReport(2026)).taxPayable, 189293.0);
    QCOMPARE(await(db.getTaxOverview(QDate(2026, 6, 1))).report.taxPayable, 189293.0);
}

// What a year carries on is read from the sums of its months, not from its rows: the loss carried
// out of a year of several currencies, a row with a rate of its own and kinds in any letter case
// is the loss that year's own declaration shows.
void TaxDeclarationTest::carriedLossMatchesTheYearsOwnReport()
{
    AppDatabase& db = AppDatabase::instance();
    for (int year : {2025, 2026})
        await(db.saveTaxSettings(settings(TaxRegime::Usn15, year)));
    m_home.execSql("DELETE FROM operations");
    m_home.execSql("UPDATE currencies SET rate_to_base = 90 WHERE code = 'USD'");
    m_home.execSql("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id, "
                   "currency_code) VALUES ('income', 1000.01, '2025-03-10', 1, 1, 'USD'), "
                   "('INCOME', 500.5, '2025-03-10', 1, 1, 'USD'), ('INCOME', 20000.3, '2025-03-11', 1, 1, 'RUB'), "
                   "('Expense', 1500000, '2025-06-10', 1, 2, 'RUB'), ('EXPENSE', 700, '2025-06-10', 1, 2, 'USD'), "
                   "('INCOME', 5000000, '2026-03-10', 1, 1, 'RUB')");
    // The first dollar income was received at 80 ₽ on its day.
    m_home.execSql("INSERT INTO operation_rates (operation_id, rub_rate) SELECT MIN(id), 80 FROM operations");
    const UsnDeclaration year = await(db.getUsnDeclaration(2025));
    const TaxReport report = await(db.getTaxReport(2025));
    QCOMPARE(report.income, 1000.01 * 80 + 500.5 * 90 + 20000.3);
    QVERIFY(line(year, QStringLiteral("253")) > 0);
    QCOMPARE(line(await(db.getUsnDeclaration(2026)), QStringLiteral("230")), line(year, QStringLiteral("253")));
}

BREVINK_TEST_MAIN(TaxDeclarationTest, QCoreApplication)
#include "tst_tax_declaration.moc"
