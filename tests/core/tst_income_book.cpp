#include "Await.h"
#include "TestMain.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "documents/IncomeBookPdf.h"
#include "format/AppFormat.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

// The book of incomes and expenses: what the data layer reads into it and the PDF it makes.
// The PDFs are read back with poppler's tools, which a Windows run under Wine does not have (they
// are Linux programs): there the text checks are left to the Linux suite.
#ifdef Q_OS_WIN
#define SKIP_WITHOUT_PDF_TOOLS()                                                                                       \
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())                                         \
    QSKIP("pdftotext (poppler) is not installed for Windows here; the PDF text is checked on Linux")
#else
#define SKIP_WITHOUT_PDF_TOOLS()
#endif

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

    static QString pdfText(const QString& path, const QStringList& options = {})
    {
        QProcess process;
        process.start(QStringLiteral("pdftotext"),
                      options + QStringList{QStringLiteral("-layout"), path, QStringLiteral("-")});
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            qFatal("pdftotext failed: %s", process.readAllStandardError().constData());
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    static int pdfPages(const QString& path)
    {
        QProcess process;
        process.start(QStringLiteral("pdfinfo"), {path});
        process.waitForFinished(60000);
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(process.readAll()));
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }

private Q_SLOTS:
    void init() { TestHome::reset(); }

    void entryOfAnOperation_data();
    void entryOfAnOperation();
    void sectionIUnder15Percent();
    void sectionIVUnder6Percent();
    void titlePageCarriesTheDetails();
    void previousMinimumTaxDifference();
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
    QTest::newRow("imported, with the bank's number") << "Оплата по счёту 12 (п/п №118)"
                                                      << "10.02.2026, п/п № 118"
                                                      << "Оплата по счёту 12";
    QTest::newRow("typed") << "Консультация"
                           << "10.02.2026"
                           << "Консультация";
    QTest::newRow("none: category and project") << ""
                                                << "10.02.2026"
                                                << "Заказы, Сайт";
    QTest::newRow("only the number") << "(п/п №5)"
                                     << "10.02.2026, п/п № 5"
                                     << "Заказы, Сайт";
    QTest::newRow("brackets inside stay") << "Счёт (аванс)"
                                          << "10.02.2026"
                                          << "Счёт (аванс)";
}

void IncomeBookTest::entryOfAnOperation()
{
    QFETCH(QString, description);
    QFETCH(QString, document);
    QFETCH(QString, content);
    const IncomeBookEntry entry = IncomeBookEntry::ofOperation(
        QDate(2026, 2, 10), description, QStringLiteral("Заказы"), QStringLiteral("Сайт"), true, 10);
    QCOMPARE(entry.document, document);
    QCOMPARE(entry.content, content);
    QCOMPARE(entry.income, 10.0);
}

void IncomeBookTest::sectionIUnder15Percent()
{
    AppDatabase& db = AppDatabase::instance();
    await(db.saveTaxSettings(settings(TaxRegime::Usn15, 2026)));
    twoQuarters();
    // The fixed contributions paid in March are an expense of the first quarter; the 1 % of 2025
    // paid in 2026 one of the third; a mark of another year's payment made in 2025 is not.
    await(db.markTaxPayment(
        {2026, QStringLiteral("contributions_fixed"), QStringLiteral("2026"), QDate(2026, 3, 2), 57390}));
    await(db.markTaxPayment(
        {2025, QStringLiteral("contributions_1pct"), QStringLiteral("2025"), QDate(2026, 7, 1), 1500}));
    await(db.markTaxPayment(
        {2025, QStringLiteral("contributions_fixed"), QStringLiteral("2025"), QDate(2025, 12, 20), 53658}));
    const IncomeBook book = await(db.getIncomeBook(2026));
    QCOMPARE(book.taxpayerName, QStringLiteral("Иванов Иван Иванович"));
    QCOMPARE(book.objectOfTaxation(), QStringLiteral("Доходы, уменьшенные на величину расходов"));
    const QString onePercent = QStringLiteral(
        "Страховые взносы ИП 1 % с дохода свыше 300 000 ₽ за 2025 год");
    QCOMPARE(
        entryLines(book),
        (QStringList{"10.02.2026, п/п № 118 | Оплата по счёту 12 | 100000.00 | 0.00",
                     "02.03.2026 | Фиксированные страховые взносы ИП за 2026 год | 0.00 | 57390.00",
                     "05.03.2026 | Хостинг, Сайт | 0.00 | 20000.00", "01.07.2026 | " + onePercent + " | 0.00 | 1500.00",
                     "01.08.2026 | Заказ из США | 90000.00 | 0.00", "30.09.2026 | Домен | 0.00 | 5000.50"}));
    QCOMPARE(book.quarter(1).income, 100000.0);
    QCOMPARE(book.quarter(1).expense, 77390.0);
    QCOMPARE(book.quarter(2).expense, 0.0);
    QCOMPARE(book.quarter(3).expense, 6500.5);
    QCOMPARE(book.upTo(2).expense, 77390.0);
    QCOMPARE(book.upTo(3).income, 190000.0);
    // The reference: 010 190 000, 020 83 890.50, 030 0, 040 106 109.50, 041 0.
    QCOMPARE(book.upTo(4).expense, 83890.5);
    QCOMPARE(book.previousMinimumDifference, 0.0);
    QCOMPARE(book.base(), 106109.5);
    QCOMPARE(book.loss(), 0.0);
}

void IncomeBookTest::sectionIVUnder6Percent()
{
    AppDatabase& db = AppDatabase::instance();
    await(db.saveTaxSettings(settings(TaxRegime::Usn6, 2026)));
    twoQuarters();
    await(db.markTaxPayment(
        {2026, QStringLiteral("contributions_1pct"), QStringLiteral("2026"), QDate(2027, 6, 30), 1200}));
    await(db.markTaxPayment(
        {2026, QStringLiteral("contributions_fixed"), QStringLiteral("2026"), QDate(2026, 5, 15), 57390}));
    await(db.markTaxPayment({2026, QStringLiteral("usn_advance"), QStringLiteral("2026-Q1"), QDate(2026, 4, 20), 10}));
    const IncomeBook book = await(db.getIncomeBook(2026));
    // Under 6 % the expenses stay out of the book.
    QCOMPARE(entryLines(book), (QStringList{"10.02.2026, п/п № 118 | Оплата по счёту 12 | 100000.00 | 0.00",
                                            "01.08.2026 | Заказ из США | 90000.00 | 0.00"}));
    QCOMPARE(book.objectOfTaxation(), QStringLiteral("Доходы"));
    // Section IV: the contributions for 2026, the 1 % paid in 2027 counting in the fourth quarter.
    QCOMPARE(book.contributions.size(), 2);
    QCOMPARE(book.contributions.first().date, QDate(2026, 5, 15));
    QCOMPARE(book.contributions.first().period, QStringLiteral("2026 год"));
    QCOMPARE(book.contributionsIn(1), 0.0);
    QCOMPARE(book.contributionsIn(2), 57390.0);
    QCOMPARE(book.contributionsIn(4), 1200.0);

    // On paper each payment stands in its quarter, above that quarter's totals: the 1 % paid in
    // 2027 after the nine months, not above the first quarter's line.
    SKIP_WITHOUT_PDF_TOOLS();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.pdf"));
    QVERIFY(IncomeBookPdf::write(book, path));
    const QString text = pdfText(path).simplified();
    const QString sectionIV = text.mid(text.indexOf(QStringLiteral("IV. Расходы")));
    const QStringList order{QStringLiteral("Итого за I квартал"),  QStringLiteral("15.05.2026"),
                            QStringLiteral("Итого за II квартал"), QStringLiteral("Итого за 9 месяцев"),
                            QStringLiteral("30.06.2027"),          QStringLiteral("Итого за IV квартал 1 200,00")};
    qsizetype at = 0;
    for (const QString& next : order) {
        const qsizetype found = sectionIV.indexOf(next, at);
        QVERIFY2(found > at || (at == 0 && found >= 0), qPrintable(next));
        at = found;
    }
    QVERIFY(sectionIV.contains(QStringLiteral("Сумма (руб.)")));
    QVERIFY(sectionIV.contains(QStringLiteral("Итого (руб.)")));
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
    const QString title = pdfText(path, {QStringLiteral("-l"), QStringLiteral("1")}).simplified();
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
    // year's tax is marked paid.
    AppDatabase& db = AppDatabase::instance();
    await(db.saveTaxSettings(settings(TaxRegime::Usn15, 2025)));
    ledger("('INCOME', 1000000, '2025-02-10', 'Заказ', 7, 7, NULL), ('EXPENSE', 900000, '2025-03-10', 'Аренда', 7, 8, "
           "NULL), ('INCOME', 50000, '2026-02-10', 'Заказ', 7, 7, NULL)");
    QCOMPARE(await(db.getIncomeBook(2026)).previousMinimumDifference, 0.0); // not marked paid: not known
    await(db.markTaxPayment({2025, QStringLiteral("usn_tax"), QStringLiteral("2025"), QDate(2026, 4, 20), 3198.7}));
    const IncomeBook book = await(db.getIncomeBook(2026));
    QCOMPARE(book.previousMinimumDifference, 3049.0);
    QCOMPARE(book.base(), 50000.0 - 3049);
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
    const int pages = pdfPages(path);
    QCOMPARE(pages, 23);
    QVERIFY(progress.size() > 15); // a word at each new page of section I, and at the end
    QCOMPARE(progress.last(), 1000);
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));

    const QString text = pdfText(path).simplified();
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
