#include "TestMain.h"
#include "async/AppError.h"
#include "import/CsvMapping.h"
#include "import/CsvReader.h"
#include "import/CsvStatementBuilder.h"
#include "import/ImportPlanner.h"
#include "import/SingleByteCodec.h"
#include "import/StatementFile.h"
#include "import/TextPool.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A card bank's export as such banks write it: ";", quotes, a time after the date, signed
// amounts with a decimal comma, a zero row, and a description with a quoted ";" and a line break.
const QString cardExport = QStringLiteral(
    "\"Дата операции\";\"Дата платежа\";\"Статус\";\"Сумма операции\";\"Валюта\";\"Описание\"\n"
    "\"31.03.2025 18:30:00\";\"01.04.2025\";\"OK\";\"-1 500,00\";\"RUB\";\"Кофейня \"\"Зерно\"\"; зал 2\"\n"
    "\"30.03.2025 10:00:00\";\"30.03.2025\";\"OK\";\"25000,50\";\"RUB\";\"Перевод от\nООО Ромашка\"\n"
    "\n"
    "\"29.03.2025 09:00:00\";\"29.03.2025\";\"FAILED\";\"0,00\";\"RUB\";\"Отклонено\"\n"
    "\"28.03.2025 12:00:00\";\"28.03.2025\";\"OK\";\"-700,5\";\"RUB\";\"Такси\"\n");

QString failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const AppError& error) {
        return error.message();
    }
    return {};
}

QByteArray cp1251(const QString& text)
{
    return SingleByteCodec::encode(text, SingleByteCodec::CodePage::Windows1251);
}
} // namespace

class CsvStatementTest : public QObject
{
    Q_OBJECT

public:
    explicit CsvStatementTest(TestHome&) {}

private Q_SLOTS:
    void readsTables_data();
    void readsTables();
    void badTablesFailWithTheirLine_data();
    void badTablesFailWithTheirLine();
    void amounts_data();
    void amounts();
    void dates_data();
    void dates();
    void buildsPaymentsFromASignedAmount();
    void currencyAndStatusOfCardRows();
    void buildsPaymentsFromIncomeAndExpenseColumns();
    void badRowsFailWithTheirLine_data();
    void badRowsFailWithTheirLine();
    void mappingIsGuessedAndKeptPerLayout();
    void sameFileTwiceIsAllDuplicates();
    void filesAreToldApart();
    void repeatedTextsAreHeldOnce();
};

void CsvStatementTest::readsTables_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("lastField");
    QTest::addColumn<int>("lastLine");

    QTest::newRow("utf-8, quotes, a line break inside a field") << cardExport.toUtf8() << ";" << 4 << "Такси" << 7;
    QTest::newRow("utf-8 with a byte order mark, CRLF")
        << QByteArray("\xEF\xBB\xBF") +
               QStringLiteral("Дата,Сумма\r\n01.02.2025,\"1,5\"\r\n\r\n02.02.2025,7\r\n").toUtf8()
        << "," << 2 << "7" << 4;
    QTest::newRow("cp1251, tabs, no final line break")
        << cp1251(QStringLiteral("Дата\tСумма\tКонтрагент\n01.02.2025\t-5\tАптека «Здоровье»")) << "\t" << 1
        << "Аптека «Здоровье»" << 2;
    QTest::newRow("a comma inside quotes does not count as the separator")
        << QStringLiteral("\"Дата, время\";Сумма\n01.02.2025;3\n").toUtf8() << ";" << 1 << "3" << 2;
    QTest::newRow("a lone CR ends a line, empty rows are skipped")
        << QByteArray("Date;Amount\r01.02.2025;1\r;\r02.02.2025;2\r") << ";" << 2 << "2" << 4;
    QTest::newRow("a unit separator inside a field is a space, the columns stay")
        << QByteArray("Date;Amount;Note\n01.02.2025;1;\"a\x1f\"\n02.02.2025;2;b\x1f"
                      "c\n")
        << ";" << 2 << "b c" << 3;
    // The encoding is found by reading the file a megabyte at a time: a letter whose two bytes
    // fall on both sides of a megabyte still makes the file UTF-8, not the code page.
    const QByteArray start = QStringLiteral("Дата;Сумма;Описание\n01.02.2025;-5;").toUtf8();
    const qsizetype pad = (1 << 20) - 1 - start.size();
    QTest::newRow("utf-8 with a letter across the megabyte")
        << start + QByteArray(pad, 'a') + QStringLiteral("Я\n").toUtf8() << ";" << 1
        << QString(pad, QLatin1Char('a')) + QStringLiteral("Я") << 2;
    // A file that is not UTF-8 from its second megabyte on is the code page throughout.
    QTest::newRow("cp1251 past the first megabyte")
        << QByteArray("Date;Amount;Note\n01.02.2025;-5;") + QByteArray((1 << 20) + 10, 'a') +
               cp1251(QStringLiteral("Я\n"))
        << ";" << 1 << QString((1 << 20) + 10, QLatin1Char('a')) + QStringLiteral("Я") << 2;
}

void CsvStatementTest::readsTables()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, separator);
    QFETCH(int, rows);
    QFETCH(QString, lastField);
    QFETCH(int, lastLine);
    const CsvTable table = CsvReader::read(bytes);
    QCOMPARE(QString(table.separator), separator);
    QCOMPARE(table.rows.size(), rows);
    QCOMPARE(table.rows.last().fields().last(), lastField);
    QCOMPARE(table.rows.last().line, lastLine);
    QVERIFY(!table.header.first().startsWith(QChar(0xFEFF)));
    // The header line is the key its mapping is kept under: one line, whatever ends it.
    QVERIFY(!table.headerLine.contains(QLatin1Char('\r')) && !table.headerLine.contains(QLatin1Char('\n')));
    QVERIFY(table.headerLine.contains(table.header.last()));
    for (const CsvTable::Row& row : table.rows)
        QCOMPARE(row.size(), table.header.size());
}

void CsvStatementTest::badTablesFailWithTheirLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QString notTable =
        QStringLiteral("Файл не похож на выписку: это не формат 1С (в начале нет строки «1CClientBankExchange») "
                       "и не таблица CSV");
    QTest::newRow("plain text") << QStringLiteral("Просто письмо\nбез столбцов\n").toUtf8() << notTable;
    QTest::newRow("empty") << QByteArray() << notTable;
    QTest::newRow("a header only") << QByteArray("Date;Amount\n\n") << "В таблице нет ни одной строки после заголовка";
    QTest::newRow("a quote left open")
        << QStringLiteral("Дата;Сумма;Описание\n01.02.2025;1;\"ок\"\n02.02.2025;2;\"Обед\n03.02.2025;3;x\n").toUtf8()
        << "Строка 3: кавычка не закрыта до конца файла";
}

void CsvStatementTest::badTablesFailWithTheirLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QCOMPARE(failureOf([&] { CsvReader::read(bytes); }), message);
}

void CsvStatementTest::amounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("valid");
    QTest::newRow("decimal comma, grouping space") << "-1 500,00" << -1500.0 << true;
    QTest::newRow("no-break spaces and ₽") << QStringLiteral("12\u00A0345,67\u00A0₽") << 12345.67 << true;
    QTest::newRow("point grouping, comma decimal") << "1.234,56" << 1234.56 << true;
    QTest::newRow("comma grouping, point decimal") << "1,234.56" << 1234.56 << true;
    QTest::newRow("commas only grouping") << "1,500,000" << 1500000.0 << true;
    QTest::newRow("plus sign") << "+15000" << 15000.0 << true;
    QTest::newRow("typographic minus") << QStringLiteral("−700.5") << -700.5 << true;
    QTest::newRow("kopecks exact") << "0,01" << 0.01 << true;
    QTest::newRow("letters") << "12 руб" << 0.0 << false;
    QTest::newRow("empty") << "" << 0.0 << false;
    QTest::newRow("dash") << "-" << 0.0 << false;
}

void CsvStatementTest::amounts()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QFETCH(bool, valid);
    const std::optional<double> amount = CsvStatementBuilder::amount(text);
    QCOMPARE(amount.has_value(), valid);
    if (valid)
        QCOMPARE(*amount, expected);
}

void CsvStatementTest::dates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("day first") << "31.12.2026" << QDate(2026, 12, 31);
    QTest::newRow("with time") << "31.12.2026 18:30:00" << QDate(2026, 12, 31);
    QTest::newRow("iso") << "2026-12-31" << QDate(2026, 12, 31);
    QTest::newRow("iso with time") << "2026-12-31T18:30:00" << QDate(2026, 12, 31);
    QTest::newRow("slashes") << "31/12/2026" << QDate(2026, 12, 31);
    QTest::newRow("two-digit year") << "05.01.26" << QDate(2026, 1, 5);
    QTest::newRow("short day and month") << "5.1.2026" << QDate(2026, 1, 5);
    QTest::newRow("no such day") << "31.02.2026" << QDate();
    QTest::newRow("words") << "вчера" << QDate();
}

void CsvStatementTest::dates()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QCOMPARE(CsvStatementBuilder::date(text), expected);
}

void CsvStatementTest::buildsPaymentsFromASignedAmount()
{
    const CsvTable table = CsvReader::read(cardExport.toUtf8());
    const CsvMapping mapping = CsvMapping::guess(table.header);
    QCOMPARE(mapping, (CsvMapping{0, 3, -1, -1, 5, -1, 4, 2}));
    const BankStatement statement = CsvStatementBuilder::build(table, mapping);
    QCOMPARE(statement.documents.size(), 3); // the zero row is left out
    const BankDocument& coffee = statement.documents[0];
    QCOMPARE(statement.direction(coffee), BankDocument::Direction::Expense);
    QCOMPARE(coffee.amount, 1500.0);
    QCOMPARE(coffee.date, QDate(2025, 3, 31));
    QCOMPARE(coffee.purpose, QStringLiteral("Кофейня \"Зерно\"; зал 2"));
    QCOMPARE(coffee.line, 2);
    const BankDocument& transfer = statement.documents[1];
    QCOMPARE(statement.direction(transfer), BankDocument::Direction::Income);
    QCOMPARE(transfer.amount, 25000.5);
    QCOMPARE(transfer.purpose, QStringLiteral("Перевод от\nООО Ромашка"));
    QCOMPARE(statement.documents[2].amount, 700.5);
    QCOMPARE(statement.documents[2].line, 7);
    QCOMPARE(statement.periodStart, QDate(2025, 3, 28));
    QCOMPARE(statement.periodEnd, QDate(2025, 3, 31));
    QVERIFY(statement.ownAccounts.isEmpty());
}

// A card bank's export: the amount in the account's currency over the operation's own, its
// currency read, a row abroad and a declined row left unticked.
void CsvStatementTest::currencyAndStatusOfCardRows()
{
    const CsvTable table = CsvReader::read(
        QStringLiteral("Дата операции;Статус;Сумма операции;Валюта операции;Сумма платежа;Валюта платежа;Описание\n"
                       "01.03.2025;OK;-10,00;USD;-10,00;USD;Хостинг за границей\n"
                       "02.03.2025;OK;-5,00;EUR;-540,00;RUB;Подписка\n"
                       "03.03.2025;Отклонена;-300,00;RUB;-300,00;RUB;Такси\n"
                       "04.03.2025;FAILED;-200,00;RUB;-200,00;RUB;Кофе\n"
                       "05.03.2025;OK;1000,00;RUB;1000,00;RUB;Перевод\n")
            .toUtf8());
    const CsvMapping mapping = CsvMapping::guess(table.header);
    QCOMPARE(mapping.amount, 4);
    QCOMPARE(mapping.currency, 5);
    QCOMPARE(mapping.status, 1);
    ImportPlanner::Reference reference;
    reference.projects = {Project{7, QStringLiteral("Основной"), std::nullopt, true}};
    reference.incomeCategories = {Category{11, QStringLiteral("Услуги"), OperationKind::Income}};
    reference.expenseCategories = {Category{12, QStringLiteral("Расходы"), OperationKind::Expense}};
    const BankStatement statement = CsvStatementBuilder::build(table, mapping);
    const QList<ImportCandidate> plan = ImportPlanner::plan(statement, {}, reference, {});
    QCOMPARE(plan.size(), 5);
    const auto document = [&](int row) { return statement.documents.at(plan[row].document); };
    QVERIFY(plan[0].foreignCurrency && !plan[0].selected);
    QCOMPARE(document(0).currency, QStringLiteral("USD"));
    QVERIFY(!plan[1].foreignCurrency && plan[1].selected);
    QCOMPARE(plan[1].amount, 540.0);
    QVERIFY(document(2).declined && !plan[2].selected);
    QVERIFY(document(3).declined && !plan[3].selected);
    QVERIFY(!document(4).declined && plan[4].selected);
    // The choice is kept with the layout.
    const QString kept = CsvMapping::withLayout(QString(), table.headerLine, mapping);
    QCOMPARE(CsvMapping::forLayout(kept, table.headerLine, int(table.header.size())), std::optional(mapping));
}

void CsvStatementTest::buildsPaymentsFromIncomeAndExpenseColumns()
{
    const CsvTable table = CsvReader::read(QStringLiteral("Дата;Приход;Расход;Контрагент\n"
                                                          "01.02.2025;1 000,00;;ООО Ромашка\n"
                                                          "02.02.2025;;-250,10;Аптека\n")
                                               .toUtf8());
    const CsvMapping mapping = CsvMapping::guess(table.header);
    QCOMPARE(mapping, (CsvMapping{0, -1, 1, 2, -1, 3, -1, -1}));
    const BankStatement statement = CsvStatementBuilder::build(table, mapping);
    QCOMPARE(statement.documents.size(), 2);
    QCOMPARE(statement.direction(statement.documents[0]), BankDocument::Direction::Income);
    QCOMPARE(statement.documents[0].amount, 1000.0);
    // The counterparty is the payer of an income and the payee of an expense, and stands in
    // for the missing description.
    QCOMPARE(statement.documents[0].payerName, QStringLiteral("ООО Ромашка"));
    QCOMPARE(statement.documents[0].purpose, QStringLiteral("ООО Ромашка"));
    QCOMPARE(statement.direction(statement.documents[1]), BankDocument::Direction::Expense);
    QCOMPARE(statement.documents[1].amount, 250.1);
    QCOMPARE(statement.documents[1].payeeName, QStringLiteral("Аптека"));
}

void CsvStatementTest::badRowsFailWithTheirLine_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("message");
    // The header is line 1; the first row spans lines 2 and 3.
    const QString first = QStringLiteral("01.02.2025;1;;\"две\nстроки\"\n");
    QTest::newRow("no date") << first + ";5;;x\n"
                             << "Строка 4: нет даты";
    QTest::newRow("bad date") << first + "32.01.2025;5;;x\n"
                              << "Строка 4: дата «32.01.2025» не читается";
    QTest::newRow("no amount") << first + "02.02.2025;;;x\n"
                               << "Строка 4: нет суммы";
    QTest::newRow("bad amount") << first + "02.02.2025;;пять;x\n"
                                << "Строка 4: сумма «пять» не является числом";
    QTest::newRow("both sides") << first + "02.02.2025;5;6;x\n"
                                << "Строка 4: заполнены и приход, и расход";
}

void CsvStatementTest::badRowsFailWithTheirLine()
{
    QFETCH(QString, rows);
    QFETCH(QString, message);
    const CsvTable table = CsvReader::read((QStringLiteral("Дата;Приход;Расход;Описание\n") + rows).toUtf8());
    QCOMPARE(failureOf([&] { CsvStatementBuilder::build(table, CsvMapping::guess(table.header)); }), message);
}

void CsvStatementTest::mappingIsGuessedAndKeptPerLayout()
{
    QCOMPARE(CsvMapping::guess({QStringLiteral("Номер карты"), QStringLiteral("Итого")}).missing(),
             QStringLiteral("Выберите столбец с датой"));
    QCOMPARE((CsvMapping{0, -1, -1, -1, 1, -1}).missing(),
             QStringLiteral("Выберите столбец суммы или столбцы прихода и расхода"));

    const QString headerA = QStringLiteral("Дата;Сумма;Описание");
    const QString headerB = QStringLiteral("Date,Amount");
    const CsvMapping a{0, 1, -1, -1, 2, -1};
    const CsvMapping b{1, 0, -1, -1, -1, -1};
    const QString kept = CsvMapping::withLayout(CsvMapping::withLayout(QString(), headerA, a), headerB, b);
    QCOMPARE(CsvMapping::forLayout(kept, headerA, 3), std::optional(a));
    QCOMPARE(CsvMapping::forLayout(kept, headerB, 2), std::optional(b));
    // A new layout, a mapping beyond the columns or a damaged setting: asked again.
    QVERIFY(!CsvMapping::forLayout(kept, QStringLiteral("Дата;Сумма"), 2));
    QVERIFY(!CsvMapping::forLayout(kept, headerA, 2));
    QVERIFY(!CsvMapping::forLayout(QStringLiteral("{не json"), headerA, 3));
    // Keeping one layout again replaces it and leaves the others.
    const CsvMapping changed{0, 1, -1, -1, -1, 2};
    const QString again = CsvMapping::withLayout(kept, headerA, changed);
    QCOMPARE(CsvMapping::forLayout(again, headerA, 3), std::optional(changed));
    QCOMPARE(CsvMapping::forLayout(again, headerB, 2), std::optional(b));
}

void CsvStatementTest::sameFileTwiceIsAllDuplicates()
{
    const CsvTable table = CsvReader::read(cardExport.toUtf8());
    const BankStatement statement = CsvStatementBuilder::build(table, CsvMapping::guess(table.header));
    ImportPlanner::Reference reference;
    reference.projects = {Project{7, QStringLiteral("Основной"), std::nullopt, true}};
    reference.incomeCategories = {Category{11, QStringLiteral("Услуги"), OperationKind::Income}};
    reference.expenseCategories = {Category{12, QStringLiteral("Расходы"), OperationKind::Expense}};
    const QList<ImportCandidate> first = ImportPlanner::plan(statement, {}, reference, {});
    QList<ImportPlanner::Existing> stored;
    for (const ImportCandidate& c : first) {
        QVERIFY(c.selected && !c.duplicate);
        stored.append({c.date, c.kind, c.amount, c.description});
    }
    QCOMPARE(first[0].description, QStringLiteral("Кофейня \"Зерно\"; зал 2")); // no bank number to add
    for (const ImportCandidate& c : ImportPlanner::plan(statement, {}, reference, stored))
        QVERIFY(c.duplicate && !c.selected);
}

// A card export of a million rows names a few shops over and over: each name is held once, shared
// by its rows, and a text past the pool's limit is still kept whole.
void CsvStatementTest::repeatedTextsAreHeldOnce()
{
    const CsvTable table = CsvReader::read(QStringLiteral("Дата;Сумма;Валюта;Описание\n"
                                                          "01.03.2025;-10,00;RUB;Кофейня\n"
                                                          "02.03.2025;-20,00;rub;Такси\n"
                                                          "03.03.2025;-30,00;RUB;Кофейня\n")
                                               .toUtf8());
    const BankStatement statement = CsvStatementBuilder::build(table, CsvMapping::guess(table.header));
    QCOMPARE(statement.documents.size(), 3);
    const BankDocument& first = statement.documents[0];
    const BankDocument& third = statement.documents[2];
    QCOMPARE(third.purpose, QStringLiteral("Кофейня"));
    QCOMPARE(third.purpose.constData(), first.purpose.constData());
    QCOMPARE(statement.documents[1].currency.constData(), first.currency.constData()); // "rub" read as "RUB"

    TextPool pool;
    for (int i = 0; i < TextPool::limit; ++i)
        pool.shared(QString::number(i));
    const QString kept = QString::number(7);
    QCOMPARE(pool.shared(kept).constData(), pool.shared(QString::number(7)).constData());
    const QString late = QStringLiteral("не в пуле");
    QCOMPARE(pool.shared(late), late);
    QCOMPARE(pool.shared(late).constData(), late.constData()); // passed through as it is
}

void CsvStatementTest::filesAreToldApart()
{
    const QByteArray exchange =
        QByteArray("\xEF\xBB\xBF\r\n") + QStringLiteral("1CClientBankExchange\nКодировка=UTF-8\nКонецФайла\n").toUtf8();
    const StatementFile statement = StatementFile::fromBytes(exchange);
    QVERIFY(statement.statement && !statement.table);
    const StatementFile table = StatementFile::fromBytes(cardExport.toUtf8());
    QVERIFY(table.table && !table.statement);
    QCOMPARE(table.table->headerLine, cardExport.section(QLatin1Char('\n'), 0, 0));

    QTemporaryDir dir;
    QCOMPARE(failureOf([&] {
                 StatementFile::read(dir.filePath(QStringLiteral("нет.csv")));
             }).startsWith(QStringLiteral("Не удалось открыть файл: ")),
             true);
    // An oversized file is refused before it is read (a sparse file: no disk is used).
    QFile huge(dir.filePath(QStringLiteral("huge.csv")));
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(StatementFile::sizeLimit + 1));
    huge.close();
    QCOMPARE(failureOf([&] { StatementFile::read(huge.fileName()); }),
             QStringLiteral("Файл слишком большой для выписки: 65 МБ (не больше 64 МБ)"));
    // A header of thousands of columns is no statement.
    QByteArray wide = "Дата";
    for (int i = 1; i <= CsvReader::maxColumns; ++i)
        wide += ";Столбец " + QByteArray::number(i);
    wide += "\n01.03.2025;100\n";
    QCOMPARE(failureOf([&] { StatementFile::fromBytes(wide); }),
             QStringLiteral("Слишком много столбцов в таблице: 201 (у выписки их не больше 200)"));
    // Nor is a row of them under a short header (found by the fuzzer).
    QByteArray wideRow = "Дата;Сумма\n01.03.2025;100\n02.03.2025";
    for (int i = 1; i <= CsvReader::maxColumns; ++i)
        wideRow += ";" + QByteArray::number(i);
    QCOMPARE(failureOf([&] { StatementFile::fromBytes(wideRow); }),
             QStringLiteral("Строка 3: слишком много столбцов: 201 (у выписки их не больше 200)"));
}

BREVINK_TEST_MAIN(CsvStatementTest, QCoreApplication)
#include "tst_csv_statement.moc"
