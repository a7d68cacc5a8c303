#include "Await.h"
#include "PdfText.h"
#include "TestMain.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "documents/IncomeBookPdf.h"
#include "format/AppFormat.h"
#include "models/NewOperationData.h"
#include "tax/UsnDeclaration.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

// The book of incomes and expenses: what the data layer reads into it and the PDF it makes.
class IncomeBookTest : public QObject
{
    Q_OBJECT

public:
    explicit IncomeBookTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;

    static TaxSettings settings(TaxRegime regime, int year)
    {
        TaxSettings s;
        s.regime = regime;
        s.year = year;
        s.ipInsuranceFixed = year >= 2026 ? 57390 : 53658;
        s.taxpayerName = QStringLiteral("Иванов Иван Иванович");
        s.inn = QStringLiteral("500100732259");
        return s;
    }

    // A ledger with incomes and expenses in the first and the third quarter: project 7
    // "Сайт", categories 7 "Заказы" (income) and 8 "Хостинг" (expense).
    void ledger(const QString& rows) const
    {
        m_home.execSql("DELETE FROM operations");
        m_home.execSql("INSERT OR IGNORE INTO projects (id, name) VALUES (7, 'Сайт')");
        m_home.execSql("INSERT OR IGNORE INTO categories (id, name, operation_type) VALUES (7, 'Заказы', 'INCOME'), "
                       "(8, 'Хостинг', 'EXPENSE')");
        m_home.execSql("INSERT INTO operations (operation_type, amount, operation_date, description, project_id, "
                       "category_id, currency_code) VALUES " +
                       rows);
    }

    void twoQuarters() const
    {
        ledger("('INCOME', 100000, '2026-02-10', 'Оплата по счёту 12 (п/п №118)', 7, 7, 'RUB'), "
               "('EXPENSE', 20000, '2026-03-05', NULL, 7, 8, 'RUB'), "
               "('INCOME', 1000, '2026-08-01', 'Заказ из США', 7, 7, 'USD'), "
               "('EXPENSE', 5000.5, '2026-09-30', 'Домен', 7, 8, NULL), "
               "('INCOME', 777, '2025-12-31', 'Прошлый год', 7, 7, NULL)");
    }

    static QStringList entryLines(const IncomeBook& book)
    {
        QStringList lines;
        for (const IncomeBookEntry& entry : book.entries)
            lines << QStringLiteral("%1 | %2 | %3 | %4")
                         .arg(entry.document, entry.content)
                         .arg(entry.income, 0, 'f', 2)
                         .arg(entry.expense, 0, 'f', 2);
        return lines;
    }

private Q_SLOTS:
    void init() { TestHome::reset(); }

    void entryOfAnOperation_data();
    void entryOfAnOperation();
    void sectionIUnder15Percent();
    void sectionIVUnder6Percent();
    void titlePageCarriesTheDetails();
    void previousMinimumTaxDifference();
    void bookAgreesWithTheDeclaration();
    void onePercentBelongsToItsYear();
    void sectionIIICarriesLosses();
    void foreignIncomeKeepsTheRateOfItsDay();
    void refusedWhereNoBookIsKept();
    void keptInRoublesWhateverTheBase();
    void pdfOfAThousandOperations();
    void stoppedWriteLeavesNothing();
};

void IncomeBookTest::entryOfAnOperation_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("client");
    QTest::newRow("imported, with the bank's number") << "Оплата по счёту 12 (п/п №118)"
                                                      << "10.02.2026, п/п № 118"
                                                      << "Оплата по счёту 12"
                                                      << "";
    QTest::newRow("an invoice's payment names its client") << "Оплата по счёту № 5"
                                                           << "10.02.2026"
                                                           << "Оплата по счёту № 5, ООО «Ромашка»"
                                                           << "ООО «Ромашка»";
    QTest::newRow("a client the text names already") << "Оплата услуг, ООО «Ромашка», ИНН 7707083893 (п/п №7)"
                                                     << "10.02.2026, п/п № 7"
                                                     << "Оплата услуг, ООО «Ромашка», ИНН 7707083893"
                                                     << "ооо «ромашка»";
    QTest::newRow("typed") << "Консультация"
                           << "10.02.2026"
                           << "Консультация"
                           << "";
    QTest::newRow("none: category and project") << ""
                                                << "10.02.2026"
                                                << "Заказы, Сайт"
                                                << "";
    QTest::newRow("only the number") << "(п/п №5)"
                                     << "10.02.2026, п/п № 5"
                                     << "Заказы, Сайт"
                                     << "";
    QTest::newRow("brackets inside stay") << "Счёт (аванс)"
                                          << "10.02.2026"
                                          << "Счёт (аванс)"
                                          << "";
}

void IncomeBookTest::entryOfAnOperation()
{
    QFETCH(QString, description);
    QFETCH(QString, document);
    QFETCH(QString, content);
    QFETCH(QString, client);
    const IncomeBookEntry entry = IncomeBookEntry::ofOperation(
        QDate(2026, 2, 10), description, QStringLiteral("Заказы"), QStringLiteral("Сайт"), true, 10, {}, client);
    QCOMPARE(entry.document, document);
    QCOMPARE(entry.content, content);
    QCOMPARE(entry.income, 10.0);
}

void IncomeBookTest::sectionIUnder15Percent()
{
    AppDatabase& db = AppDatabase::instance();
    await(db.saveTaxSettings(settings(TaxRegime::Usn15, 2026)));
    twoQuarters();
    // The year's fixed contributions are an expense of the first quarter, dated its last day, as the
    // declaration counts them, whenever they are paid; the 1 % of 2025 paid in 2026 is 2025's, not
    // an expense of 2026. Marks of payment change nothing here.
    await(db.markTaxPayment(
        {2026, QStringLiteral("contributions_fixed"), QStringLiteral("2026"), QDate(2026, 3, 2), 57390}));
    await(db.markTaxPayment(
        {2025, QStringLiteral("contributions_1pct"), QStringLiteral("2025"), QDate(2026, 7, 1), 1500}));
    const IncomeBook book = await(db.getIncomeBook(2026));
    QCOMPARE(book.taxpayerName, QStringLiteral("Иванов Иван Иванович"));
    QCOMPARE(book.objectOfTaxation(), QStringLiteral("Доходы, уменьшенные на величину расходов"));
    QCOMPARE(entryLines(book),
             (QStringList{"10.02.2026, п/п № 118 | Оплата по счёту 12 | 100000.00 | 0.00",
                          "05.03.2026 | Хостинг, Сайт | 0.00 | 20000.00",
                          "31.03.2026 | Страховые взносы ИП (фиксированный размер) за 2026 год | 0.00 | 57390.00",
                          "01.08.2026 | Заказ из США | 90000.00 | 0.00", "30.09.2026 | Домен | 0.00 | 5000.50"}));
    QCOMPARE(book.quarter(1).income, 100000.0);
    QCOMPARE(book.quarter(1).expense, 77390.0);
    QCOMPARE(book.quarter(2).expense, 0.0);
    QCOMPARE(book.quarter(3).expense, 5000.5);
    QCOMPARE(book.upTo(2).expense, 77390.0);
    QCOMPARE(book.upTo(3).income, 190000.0);
    // The reference: 010 190 000, 020 82 390.50, 030 0, 040 107 609.50, 041 0.
    QCOMPARE(book.upTo(4).expense, 82390.5);
    QCOMPARE(book.previousMinimumDifference, 0.0);
    QCOMPARE(book.base(), 107609.5);
    QCOMPARE(book.loss(), 0.0);
}

void IncomeBookTest::sectionIVUnder6Percent()
{
    AppDatabase& db = AppDatabase::instance();
    await(db.saveTaxSettings(settings(TaxRegime::Usn6, 2026)));
    twoQuarters();
    m_home.execSql("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id) "
                   "VALUES ('INCOME', 400000, '2026-11-10', 7, 7)");
    await(db.markTaxPayment(
        {2026, QStringLiteral("contributions_fixed"), QStringLiteral("2026"), QDate(2026, 5, 15), 57390}));
    const IncomeBook book = await(db.getIncomeBook(2026));
    // Under 6 % the expenses stay out of the book.
    QCOMPARE(entryLines(book).size(), 3);
    QCOMPARE(book.objectOfTaxation(), QStringLiteral("Доходы"));
    // Section IV: the contributions for 2026 in the periods the declaration reduces the tax by them,
    // dated those periods' last days: the fixed part from the first quarter, the 1 % when the year's
    // 590 000 passed 300 000 (2 900), whenever either is paid.
    QCOMPARE(book.contributions.size(), 2);
    QCOMPARE(book.contributions.first().date, QDate(2026, 3, 31));
    QCOMPARE(book.contributions.first().period, QStringLiteral("2026 год"));
    QCOMPARE(book.contributions.last().date, QDate(2026, 12, 31));
    QCOMPARE(book.contributionsIn(1), 57390.0);
    QCOMPARE(book.contributionsIn(2), 0.0);
    QCOMPARE(book.contributionsIn(4), 2900.0);

    // On paper each row stands in its quarter, above that quarter's totals.
    SKIP_WITHOUT_PDF_TOOLS();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.pdf"));
    QVERIFY(IncomeBookPdf::write(book, path));
    const QString text = PdfText::text(path).simplified();
    const QString sectionIV = text.mid(text.indexOf(QStringLiteral("IV. Расходы")));
    const QStringList order{QStringLiteral("31.03.2026"),          QStringLiteral("Итого за I квартал"),
                            QStringLiteral("Итого за II квартал"), QStringLiteral("Итого за 9 месяцев"),
                            QStringLiteral("31.12.2026"),          QStringLiteral("Итого за IV квартал 2 900,00")};
    qsizetype at = 0;
    for (const QString& next : order) {
        const qsizetype found = sectionIV.indexOf(next, at);
        QVERIFY2(found > at || (at == 0 && found >= 0), qPrintable(next));
        at = found;
    }
    QVERIFY(sectionIV.contains(QStringLiteral("Сумма (руб.)")));
    QVERIFY(sectionIV.contains(QStringLiteral("Итого (руб.)")));
}

// УСН 15 % of 2026: incomes 1,5 / 1,0 / 1,0 / 1,5 M and expenses 0,9 / 1,1 / 1,4 / 1,3 M by
// quarter. The 1 % of each period's base over 300 000: 3 000, 2 000, 0, 0; so the book counts
// the fixed 57 390 and 3 000 on 31.03, −1 000 on 30.06 and −2 000 on 30.09. For every period the
// book's totals are the declaration's lines 210–213 and 220–223, and its reference is line 243.
void IncomeBookTest::bookAgreesWithTheDeclaration()
{
    AppDatabase& db = AppDatabase::instance();
    await(db.saveTaxSettings(settings(TaxRegime::Usn15, 2026)));
    ledger("('INCOME', 1500000, '2026-02-10', 'А', 7, 7, NULL), ('EXPENSE', 900000, '2026-02-11', 'Б', 7, 8, NULL), "
           "('INCOME', 1000000, '2026-05-10', 'В', 7, 7, NULL), ('EXPENSE', 1100000, '2026-05-11', 'Г', 7, 8, NULL), "
           "('INCOME', 1000000, '2026-08-10', 'Д', 7, 7, NULL), ('EXPENSE', 1400000, '2026-08-11', 'Е', 7, 8, NULL), "
           "('INCOME', 1500000, '2026-11-10', 'Ж', 7, 7, NULL), ('EXPENSE', 1300000, '2026-11-11', 'З', 7, 8, NULL)");
    const IncomeBook book = await(db.getIncomeBook(2026));
    QStringList contributions;
    for (const IncomeBookEntry& entry : book.entries)
        if (entry.content.startsWith(QStringLiteral("Страховые")))
            contributions << entry.document + QStringLiteral(" %1").arg(entry.expense, 0, 'f', 2);
    QCOMPARE(contributions,
             (QStringList{"31.03.2026 57390.00", "31.03.2026 3000.00", "30.06.2026 -1000.00", "30.09.2026 -2000.00"}));
    const UsnDeclaration declaration = await(db.getUsnDeclaration(2026));
    const auto line = [&declaration](int code) {
        for (const UsnDeclarationLine& line : declaration.lines({}))
            if (line.code == QString::number(code))
                return line.amount;
        return -1.0;
    };
    for (int period = 0; period < 4; ++period) {
        QCOMPARE(book.upTo(period + 1).income, line(210 + period));
        QCOMPARE(book.upTo(period + 1).expense, line(220 + period));
    }
    // 5 000 000 − 4 757 390 = 242 610.
    QCOMPARE(book.base(), line(243));
    QCOMPARE(book.base(), 242610.0);
}

// 2026's 1 % (12 000 of 1 500 000 with no expenses) is paid on 15.06.2027: it is 2026's expense,
// counted on 31.03.2026, and not 2027's.
void IncomeBookTest::onePercentBelongsToItsYear()
{
    AppDatabase& db = AppDatabase::instance();
    for (int year : {2026, 2027})
        await(db.saveTaxSettings(settings(TaxRegime::Usn15, year)));
    ledger("('INCOME', 1500000, '2026-03-10', 'Заказ', 7, 7, NULL), ('INCOME', 100000, '2027-03-10', 'Заказ', 7, 7, "
           "NULL)");
    await(db.markTaxPayment(
        {2026, QStringLiteral("contributions_1pct"), QStringLiteral("2026"), QDate(2027, 6, 15), 12000}));
    QCOMPARE(await(db.getIncomeBook(2026)).upTo(4).expense, 57390 + 12000.0);
    const IncomeBook next = await(db.getIncomeBook(2027));
    for (const IncomeBookEntry& entry : next.entries)
        QVERIFY2(!entry.content.contains(QLatin1String("2026")), qPrintable(entry.content));
    QCOMPARE(next.upTo(4).expense, settings(TaxRegime::Usn15, 2027).ipInsuranceFixed);
}

void IncomeBookTest::titlePageCarriesTheDetails()
{
    AppDatabase& db = AppDatabase::instance();
    Clock::setNowForTesting(QDateTime(QDate(2027, 2, 3), QTime(10, 0)));
    await(db.saveTaxSettings(settings(TaxRegime::Usn6, 2026)));
    OwnDetails details = await(db.getOwnDetails());
    details.address = QStringLiteral("123456, г. Москва, ул. Лесная, д. 5");
    details.bik = QStringLiteral("044525974");
    details.bankName = QStringLiteral("АО «ТБанк»");
    details.account = QStringLiteral("40802810400000012345");
    await(db.saveOwnDetails(details));
    const IncomeBook book = await(db.getIncomeBook(2026));
    QCOMPARE(book.address, details.address);
    QCOMPARE(book.bankAccounts, QStringLiteral("40802810400000012345 в АО «ТБанк», БИК 044525974"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.pdf"));
    QVERIFY(IncomeBookPdf::write(book, path));
    SKIP_WITHOUT_PDF_TOOLS();
    const QString title = PdfText::text(path, {QStringLiteral("-l"), QStringLiteral("1")}).simplified();
    for (const QString& expected :
         {QStringLiteral("Приложение № 1"), QStringLiteral("№ 135н"),
          QStringLiteral("Дата (год, месяц, число) 2027 02 03"), QStringLiteral("ИНН 500100732259"),
          QStringLiteral("ул. Лесная, д. 5"), QStringLiteral("40802810400000012345"), QStringLiteral("по ОКЕИ 383")})
        QVERIFY2(title.contains(expected), qPrintable(expected + QStringLiteral(" in: ") + title));
    Clock::resetForTesting();
}

void IncomeBookTest::previousMinimumTaxDifference()
{
    // 2025 under 15 %: 1 000 000 of income, 900 000 of expenses and 53 658 of contributions (no
    // 1 %: the base is under 300 000) leave a tax of 15 % × 46 342 = 6 951.30, 6 951 in whole
    // roubles, below the minimum tax of 10 000; the difference of 3 049 counts in 2026 once the
    // year's tax is marked paid. 2026: 50 000 of income against 57 390 of contributions and the
    // 3 049: a loss of 10 439.
    AppDatabase& db = AppDatabase::instance();
    await(db.saveTaxSettings(settings(TaxRegime::Usn15, 2025)));
    ledger("('INCOME', 1000000, '2025-02-10', 'Заказ', 7, 7, NULL), ('EXPENSE', 900000, '2025-03-10', 'Аренда', 7, 8, "
           "NULL), ('INCOME', 50000, '2026-02-10', 'Заказ', 7, 7, NULL)");
    QCOMPARE(await(db.getIncomeBook(2026)).previousMinimumDifference, 0.0); // not marked paid: not known
    await(db.markTaxPayment({2025, QStringLiteral("usn_tax"), QStringLiteral("2025"), QDate(2026, 4, 20), 3198.7}));
    const IncomeBook book = await(db.getIncomeBook(2026));
    QCOMPARE(book.previousMinimumDifference, 3049.0);
    QCOMPARE(book.base(), 0.0);
    QCOMPARE(book.loss(), 10439.0);
    // The declaration counts it the same (line 223 = 57 390 + 3 049) and carries the loss.
    const UsnDeclaration declaration = await(db.getUsnDeclaration(2026));
    for (const UsnDeclarationLine& line : declaration.lines({})) {
        if (line.code == QLatin1String("223"))
            QCOMPARE(line.amount, 60439.0);
        if (line.code == QLatin1String("253"))
            QCOMPARE(line.amount, 10439.0);
    }
}

// Section III: 2025's loss of 553 658 (1 000 000 of income against 1 500 000 and 53 658) and
// 100 000 entered for 2024 go into 2026, whose base of 1 915 610 before losses (3 000 000 less
// 1 000 000 and 74 390 of contributions, and 2025's minimum tax difference of 10 000, paid) takes
// both: 653 658.
void IncomeBookTest::sectionIIICarriesLosses()
{
    AppDatabase& db = AppDatabase::instance();
    for (int year : {2025, 2026})
        await(db.saveTaxSettings(settings(TaxRegime::Usn15, year)));
    TaxSettings before = settings(TaxRegime::Usn15, 2024);
    before.usnLossEntered = 100000;
    await(db.saveTaxSettings(before));
    ledger("('INCOME', 1000000, '2025-03-10', 'Заказ', 7, 7, NULL), ('EXPENSE', 1500000, '2025-06-10', 'Аренда', 7, "
           "8, NULL), ('INCOME', 3000000, '2026-03-10', 'Заказ', 7, 7, NULL), ('EXPENSE', 1000000, '2026-05-10', "
           "'Аренда', 7, 8, NULL)");
    await(db.markTaxPayment({2025, QStringLiteral("usn_tax"), QStringLiteral("2025"), QDate(2026, 4, 20), 10000}));
    const IncomeBook book = await(db.getIncomeBook(2026));
    QCOMPARE(book.lossesAtStart, (QMap<int, double>{{2024, 100000}, {2025, 553658}}));
    QCOMPARE(book.base(), 1915610.0);
    QCOMPARE(book.lossUsed, 653658.0);
    QVERIFY(book.lossesCarriedOn.isEmpty());
    const IncomeBook lossYear = await(db.getIncomeBook(2025));
    QCOMPARE(lossYear.loss(), 553658.0);
    QCOMPARE(lossYear.lossesCarriedOn, (QMap<int, double>{{2024, 100000}, {2025, 553658}}));

    SKIP_WITHOUT_PDF_TOOLS();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.pdf"));
    QVERIFY(IncomeBookPdf::write(book, path));
    const QString text = PdfText::text(path).simplified();
    const QString sectionIII = text.mid(text.indexOf(QStringLiteral("III. Расчет суммы убытка")));
    for (const QString& expected :
         {QStringLiteral("в том числе за 2024 год 100 000,00"), QStringLiteral("в том числе за 2025 год 553 658,00"),
          QStringLiteral("653 658,00"), QStringLiteral("1 915 610,00")})
        QVERIFY2(sectionIII.contains(expected), qPrintable(expected + QStringLiteral(" in: ") + sectionIII.left(3000)));
}

// НК РФ ст. 346.18 п. 5: an income of 1 000 $ received in March at 90 is 90 000 ₽ for taxes; the
// dollar's rate raised to 100 in June changes the balances, not the year's tax or the book. A
// rate typed with the operation is kept as typed; an operation in roubles keeps none.
void IncomeBookTest::foreignIncomeKeepsTheRateOfItsDay()
{
    AppDatabase& db = AppDatabase::instance();
    await(db.saveTaxSettings(settings(TaxRegime::Usn6, 2026)));
    m_home.execSql("DELETE FROM operations");
    NewOperationData income;
    income.kind = OperationKind::Income;
    income.amount = 1000;
    income.date = QDate(2026, 3, 10);
    income.projectId = 1;
    income.categoryId = 1;
    income.currencyCode = QStringLiteral("USD");
    const qint64 id = await(db.addOperation(income));
    QCOMPARE(await(db.getOperationRubRate(id)), std::optional(90.0));
    await(db.updateCurrency(QStringLiteral("USD"),
                            {QStringLiteral("USD"), QStringLiteral("Доллар США"), QStringLiteral("$"), 100, true}));
    QCOMPARE(await(db.getTaxReport(2026)).income, 90000.0);
    QCOMPARE(await(db.getIncomeBook(2026)).entries.first().income, 90000.0);
    QCOMPARE(await(db.getDashboardSummary()).totalIncome, 100000.0); // balances: today's rate

    income.rubRate = 92.5;
    await(db.updateOperation(id, income));
    QCOMPARE(await(db.getTaxReport(2026)).income, 92500.0);
    income.currencyCode = QStringLiteral("RUB");
    income.rubRate.reset();
    await(db.updateOperation(id, income));
    QCOMPARE(await(db.getOperationRubRate(id)), std::nullopt);
    QCOMPARE(await(db.getTaxReport(2026)).income, 1000.0);

    // Refused like any other value the input never gives; a deletion takes the rate with it and
    // its undo brings it back.
    income.currencyCode = QStringLiteral("USD");
    income.rubRate = 0;
    QCOMPARE(failureOf(db.addOperation(income)),
             QStringLiteral("Курс должен быть больше 0 и не больше 1 000 000 ₽"));
    income.rubRate = 91;
    income.documentNumber = QStringLiteral("Акт 5");
    await(db.updateOperation(id, income));
    const QVariantMap stored = await(db.getStoredOperation(id));
    await(db.deleteOperation(id));
    QCOMPARE(await(db.getOperationRubRate(id)), std::nullopt);
    QCOMPARE(await(db.getOperationDocument(id)), QString());
    await(db.restoreOperation(stored));
    QCOMPARE(await(db.getOperationRubRate(id)), std::optional(91.0));
    QCOMPARE(await(db.getOperationDocument(id)), QStringLiteral("Акт 5"));
    QCOMPARE(await(db.getTaxReport(2026)).income, 91000.0);
    // The document kept with the operation is the book's column 2.
    QCOMPARE(await(db.getIncomeBook(2026)).entries.first().document, QStringLiteral("10.03.2026, № Акт 5"));
}

void IncomeBookTest::refusedWhereNoBookIsKept()
{
    AppDatabase& db = AppDatabase::instance();
    await(db.saveTaxSettings(settings(TaxRegime::Npd, 2026)));
    QCOMPARE(failureOf(db.getIncomeBook(2026)), QStringLiteral("Книгу учёта доходов и расходов ведут только на УСН"));
    await(db.saveTaxSettings(settings(TaxRegime::Usn6, 2026)));
}

// Taxes are in roubles whatever the base currency: with the dollar as the base, the book, the
// report and the calendar count a 1 000 $ receipt at 90 as 90 000 ₽ (they once refused, or showed
// dollars).
void IncomeBookTest::keptInRoublesWhateverTheBase()
{
    AppDatabase& db = AppDatabase::instance();
    await(db.saveTaxSettings(settings(TaxRegime::Usn6, 2026)));
    m_home.execSql("INSERT OR REPLACE INTO app_settings (key, value) VALUES ('base_currency', 'USD')");
    m_home.execSql("DELETE FROM operations");
    m_home.execSql("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id, "
                   "currency_code) VALUES ('INCOME', 1000, '2026-03-10', 1, 1, 'USD'), "
                   "('INCOME', 10000, '2026-03-11', 1, 1, NULL)"); // no code: the base, dollars
    const IncomeBook book = await(db.getIncomeBook(2026));
    QCOMPARE(book.entries.size(), 2);
    QCOMPARE(book.entries[0].income, 90000.0);
    QCOMPARE(book.entries[1].income, 900000.0);
    const TaxReport report = await(db.getTaxReport(2026));
    QCOMPARE(report.currencySymbol, QStringLiteral("₽"));
    QCOMPARE(report.income, 990000.0);
}

void IncomeBookTest::pdfOfAThousandOperations()
{
    IncomeBook book;
    book.year = 2026;
    book.regime = TaxRegime::Usn15;
    book.taxpayerName = QStringLiteral("Иванов Иван Иванович");
    book.inn = QStringLiteral("500100732259");
    for (int i = 0; i < 1000; ++i) {
        const QDate date = QDate(2026, 1, 1).addDays(i * 364 / 1000);
        book.entries << IncomeBookEntry::ofOperation(date, QStringLiteral("Операция %1").arg(i + 1), {}, {}, i % 4 != 3,
                                                     1000 + i);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.pdf"));
    QList<int> progress;
    QVERIFY(IncomeBookPdf::write(book, path, [&](int done, int total) {
        progress << done;
        return total == 1000;
    }));
    // A title page, then section I at about 52 single-line rows a page with its totals, the
    // reference, the sections that do not apply and the sheet the laced book is signed on (the
    // layout's fonts come with the packages).
    SKIP_WITHOUT_PDF_TOOLS();
    const int pages = PdfText::pages(path);
    QCOMPARE(pages, 23);
    QVERIFY(progress.size() > 15); // a word at each new page of section I, and at the end
    QCOMPARE(progress.last(), 1000);
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));

    const QString text = PdfText::text(path).simplified();
    const IncomeBook::Totals year = book.upTo(4);
    for (const QString& expected :
         {QStringLiteral("на 2026 год"), QStringLiteral("Иванов Иван Иванович"), QStringLiteral("500100732259"),
          QStringLiteral("Доходы, уменьшенные на величину расходов"), QStringLiteral("Итого за полугодие"),
          QStringLiteral("Итого за 9 месяцев"), QStringLiteral("Справка к разделу I"), QStringLiteral("Операция 1000"),
          QStringLiteral("V. Сумма торгового сбора"), QStringLiteral("Форма по ОКУД"), QStringLiteral("по ОКЕИ 383"),
          QStringLiteral("Регистрация"), QStringLiteral("пронумеровано и прошнуровано 23 страницы")}) {
        QVERIFY2(text.contains(expected), qPrintable(expected));
    }
    // The year's totals, as the page shows them: "1 126 625,00" with no-break spaces in the file.
    const QString yearLine =
        QStringLiteral("Итого за год %1 %2").arg(formatAmount(year.income), formatAmount(year.expense));
    QVERIFY2(text.contains(QString(yearLine).replace(QChar(0x00A0), QLatin1Char(' '))), qPrintable(yearLine));
    QCOMPARE(year.income + year.expense, 1000 * 1000 + 999 * 1000 / 2.0);
}

void IncomeBookTest::stoppedWriteLeavesNothing()
{
    IncomeBook book;
    book.year = 2026;
    for (int i = 0; i < 300; ++i)
        book.entries << IncomeBookEntry::ofOperation(QDate(2026, 5, 1), QStringLiteral("Заказ"), {}, {}, true, 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.pdf"));
    QVERIFY(!IncomeBookPdf::write(book, path, [](int, int) { return false; }));
    QVERIFY(QDir(dir.path()).isEmpty());
}

BREVINK_TEST_MAIN(IncomeBookTest, QGuiApplication)
#include "tst_income_book.moc"
