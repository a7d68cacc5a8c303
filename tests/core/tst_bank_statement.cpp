/*
 * Builds small 1C bank statements as text, runs them through the parser and then the import
 * planner, and checks what a user would be offered to import. The helpers in the unnamed namespace
 * form the path: one document's text goes into a whole statement, which is encoded to bytes and
 * parsed; the parsed statement then goes to the planner with the projects, categories, rules and
 * journal rows of the test. The tests alter the one fixture document by replacing exact pieces of
 * its text, so its wording is shared by nearly all of them. They keep no state between them, and
 * expected messages, line numbers and descriptions are spelled out literally, so a change to the
 * fixture text has to be carried into them.
 */
#include "TestMain.h"
#include "async/AppError.h"
#include "import/BankStatementParser.h"
#include "import/ImportPlanner.h"
#include "import/ImportRule.h"
#include "import/PayerTypeRule.h"
#include "import/SingleByteCodec.h"

#include <QTest>

namespace {
// Both accounts are listed in the header that statement() writes. A document's direction follows
// from which of its sides is one of these two, so a payment from one to the other is a transfer.
const QString own = QStringLiteral("40802810900000000001");
const QString savings = QStringLiteral("40802810900000000002");

// Returns one document section with a trailing newline, so sections can be concatenated. The extra
// text goes directly before the closing line and must therefore end with its own newline. Names
// and ИНН do not follow the accounts: the payer is always "Ромашка" and the payee always the ИП,
// even when the payer's account is our own.
QString document(const QString& number, const QString& amount, const QString& payerAccount, const QString& payeeAccount,
                 const QString& extra = {})
{
    // The values go into one arg() call, which replaces all the markers in a single pass, so a
    // percent sign inside a value is not taken for another marker. Tests cut and replace parts of
    // this text by exact match; an edit here can turn such a replacement into a silent no-op.
    return QStringLiteral("СекцияДокумент=Платежное поручение\nНомер=%1\nДата=05.03.2025\nСумма=%2\n"
                          "ПлательщикСчет=%3\nПлательщик=ООО \"Ромашка\"\nПлательщикИНН=7701234567\n"
                          "ПолучательСчет=%4\nПолучатель=ИП Иванов Иван Иванович\nПолучательИНН=771234567890\n"
                          "ДатаПоступило=06.03.2025\nНазначениеПлатежа=Оплата по счёту №15, без НДС\n%5"
                          "КонецДокумента\n")
        .arg(number, amount, payerAccount, payeeAccount, extra);
}

// Wraps document sections in a header and a closing line. The encoding is only written into the
// header here; the caller has to convert the text to matching bytes. Passing false for the last
// argument leaves out the closing line, which gives a truncated file.
QString statement(const QString& encoding, const QString& documents, bool ended = true)
{
    return QStringLiteral("1CClientBankExchange\nВерсияФормата=1.03\nКодировка=%1\nОтправитель=Бухгалтерия\n"
                          "ДатаНачала=01.03.2025\nДатаКонца=31.03.2025\nРасчСчет=%2\nРасчСчет=%3\n"
                          "СекцияРасчСчет\nДатаНачала=01.03.2025\nРасчСчет=%2\nНачальныйОстаток=100.00\n"
                          "КонецРасчСчет\n")
               .arg(encoding, own, savings) +
           documents + (ended ? QStringLiteral("КонецФайла\n") : QString());
}

// Turns statement text into the bytes of a file. The name is the one written in the header:
// "Windows" gives code page 1251, "DOS" gives 866, and any other name falls through to UTF-8.
QByteArray bytesOf(const QString& text, const QString& encoding, bool crlf)
{
    QString lines = text;
    // Line ends are widened before encoding, while the text is still characters, so the one
    // replacement serves all three encodings.
    if (crlf)
        lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (encoding == QLatin1String("Windows"))
        return SingleByteCodec::encode(lines, SingleByteCodec::CodePage::Windows1251);
    if (encoding == QLatin1String("DOS"))
        return SingleByteCodec::encode(lines, SingleByteCodec::CodePage::Dos866);
    return lines.toUtf8();
}

// The least the planner needs to fill in a candidate: one project and one category of each kind.
// With a single choice per kind, the expected defaults are known: project 7, category 11 for an
// income and 12 for an expense.
ImportPlanner::Reference reference()
{
    ImportPlanner::Reference reference;
    reference.projects = {Project{7, QStringLiteral("Основной"), std::nullopt, true}};
    reference.incomeCategories = {Category{11, QStringLiteral("Услуги"), OperationKind::Income}};
    reference.expenseCategories = {Category{12, QStringLiteral("Расходы"), OperationKind::Expense}};
    return reference;
}

// Turns a parse into a comparable string: the message of the AppError, or an empty string when
// parsing succeeds. An exception of another type is not caught and fails the test by itself.
QString failureOf(const QByteArray& bytes)
{
    try {
        BankStatementParser::parse(bytes);
    } catch (const AppError& error) {
        return error.message();
    }
    return {};
}
} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its table of rows. Both halves must keep matching names, or the test runs without
// its rows.
class BankStatementTest : public QObject
{
    Q_OBJECT

public:
    explicit BankStatementTest(TestHome&) {}

private Q_SLOTS:
    void readsEveryField_data();
    void readsEveryField();
    void directions();
    void amounts_data();
    void amounts();
    void malformedFilesFailWithTheirLine_data();
    void malformedFilesFailWithTheirLine();
    void payerTypes_data();
    void payerTypes();
    void rulesFirstMatchWins();
    void planTicksDefaultsAndDuplicates();
    void namesAndAccountsFromTheirAliases();
    void datesOfTheMoneyMoving();
    void ownTransfersStartUnticked_data();
    void ownTransfersStartUnticked();
    void taxPaymentsStartUnticked_data();
    void taxPaymentsStartUnticked();
    void descriptionsTheLedgerCanHold();
    void counterpartyKeptInTheDescription_data();
    void counterpartyKeptInTheDescription();
    void rowsImportedBeforeTheCounterpartyWasKeptAreKnown();
    void sameAmountAndPurposeOnAnotherDay();
};

void BankStatementTest::readsEveryField_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<bool>("crlf");
    // Each row crosses a declared encoding with a line ending. The first column is both written
    // into the header and used to encode the bytes, so the two always agree.
    QTest::newRow("Windows, CRLF") << "Windows" << true;
    QTest::newRow("Windows, LF") << "Windows" << false;
    QTest::newRow("DOS, CRLF") << "DOS" << true;
    QTest::newRow("UTF-8, LF") << "UTF-8" << false;
}

void BankStatementTest::readsEveryField()
{
    QFETCH(QString, encoding);
    QFETCH(bool, crlf);
    // An unknown key inside the document is ignored.
    const QString text = statement(
        encoding, document("15", "15000.50", "40702810000000000777", own,
                           "ВидОплаты=01\nОчередность=5\nПлательщикКПП=770101001\nПлательщикБИК=044525225\n"));
    // Parsed once through failureOf() so that a refusal is reported with its message. Only then is
    // it parsed again for the values, where an exception would end the test without that
    // comparison.
    const QString failure = failureOf(bytesOf(text, encoding, crlf));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const BankStatement parsed = BankStatementParser::parse(bytesOf(text, encoding, crlf));
    // The own account is named in the general header and again in the account section, yet the
    // list holds it once. The order is that of the header.
    QCOMPARE(parsed.ownAccounts, (QStringList{own, savings}));
    QCOMPARE(parsed.periodStart, QDate(2025, 3, 1));
    QCOMPARE(parsed.periodEnd, QDate(2025, 3, 31));
    QCOMPARE(parsed.documents.size(), 1);
    const BankDocument& d = parsed.documents.first();
    QCOMPARE(d.order().type, QStringLiteral("Платежное поручение"));
    QCOMPARE(d.order().number, QStringLiteral("15"));
    QCOMPARE(d.date, QDate(2025, 3, 5));
    QCOMPARE(d.amount, 15000.5);
    QCOMPARE(d.order().payerAccount, QStringLiteral("40702810000000000777"));
    QCOMPARE(d.payerName, QStringLiteral("ООО \"Ромашка\""));
    QCOMPARE(d.order().payerInn, QStringLiteral("7701234567"));
    QCOMPARE(d.order().payerKpp, QStringLiteral("770101001"));
    QCOMPARE(d.order().payerBik, QStringLiteral("044525225"));
    QCOMPARE(d.order().payeeAccount, own);
    QCOMPARE(d.payeeName, QStringLiteral("ИП Иванов Иван Иванович"));
    QCOMPARE(d.order().payeeInn, QStringLiteral("771234567890"));
    QCOMPARE(d.order().creditedDate, QDate(2025, 3, 6));
    // The fixture has a credited date but no "ДатаСписано", and an absent date stays an invalid
    // QDate rather than taking the value of another one.
    QVERIFY(!d.order().debitedDate.isValid());
    QCOMPARE(d.purpose, QStringLiteral("Оплата по счёту №15, без НДС"));
    QCOMPARE(d.line, 14); // its "СекцияДокумент" line
}

// One document for each direction, with the accounts alone deciding: into an own account, out of
// one, between two own ones, and between two foreign ones. The last is Unknown, not an error, so
// such a document does not stop the parse.
void BankStatementTest::directions()
{
    const QString other = QStringLiteral("40702810000000000777");
    const BankStatement parsed = BankStatementParser::parse(
        statement("UTF-8", document("1", "10", other, own) + document("2", "20", own, other) +
                               document("3", "30", own, savings) + document("4", "40", other, other))
            .toUtf8());
    QList<BankDocument::Direction> found;
    for (const BankDocument& d : parsed.documents)
        found << parsed.direction(d);
    QCOMPARE(found,
             (QList<BankDocument::Direction>{BankDocument::Direction::Income, BankDocument::Direction::Expense,
                                             BankDocument::Direction::Transfer, BankDocument::Direction::Unknown}));
}

void BankStatementTest::amounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("amount"); // 0: refused
    // Both decimal marks are accepted, and ordinary or no-break spaces may group the digits: "1
    // 500 000,25" becomes 1500000.25.
    QTest::newRow("point") << "15000.00" << 15000.0;
    QTest::newRow("comma") << "15000,50" << 15000.5;
    QTest::newRow("spaces") << "1 500 000,25" << 1500000.25;
    QTest::newRow("no-break spaces") << "1\u00A0500" << 1500.0;
    QTest::newRow("zero") << "0.00" << 0.0;
    QTest::newRow("negative") << "-5" << 0.0;
    QTest::newRow("text") << "сто" << 0.0;
    // Amounts are rounded to two decimals, so 12,346 becomes 12.35. In the next row 0,001 rounds
    // to nothing and falls below the smallest accepted amount, 0,01. The trillion row sits exactly
    // on the upper bound, which is included.
    QTest::newRow("to the kopeck") << "12,346" << 12.35;
    QTest::newRow("a fraction of a kopeck") << "0,001" << 0.0;
    QTest::newRow("a trillion") << "1000000000000" << 1e12;
    QTest::newRow("1e308") << "1e308" << 0.0;
}

void BankStatementTest::amounts()
{
    QFETCH(QString, text);
    QFETCH(double, amount);
    // A refused amount comes back as an empty value, which value_or() turns into 0 so that it can
    // be compared with the rows that expect a refusal.
    QCOMPARE(BankStatementParser::amount(text).value_or(0), amount);
}

void BankStatementTest::malformedFilesFailWithTheirLine_data()
{
    const QString other = QStringLiteral("40702810000000000777");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("failure");
    QTest::newRow("not a statement") << QByteArray("date;amount\n2025-03-01;100\n")
                                     << "Файл не является выпиской в формате 1С: в начале нет строки "
                                        "«1CClientBankExchange»";
    // The document itself is complete; only the last line of the file is missing. That alone
    // refuses the whole statement, so a partly downloaded file is not imported as if it were all
    // there.
    QTest::newRow("truncated") << statement("UTF-8", document("1", "10", other, own), false).toUtf8()
                               << "Файл выписки обрезан: нет строки «КонецФайла»";
    QString unclosed = document("7", "10", other, own);
    unclosed.remove(QStringLiteral("КонецДокумента\n"));
    QTest::newRow("document not closed") << statement("UTF-8", unclosed + document("8", "5", other, own)).toUtf8()
                                         << "Строка 14: документ не закрыт строкой «КонецДокумента»";
    // The amount is passed empty and then its whole line is removed, so the key is absent rather
    // than blank. An amount that is present but unreadable gives a different message, which quotes
    // its text.
    QString noAmount = document("9", "", other, own);
    noAmount.remove(QStringLiteral("Сумма=\n"));
    QTest::newRow("no amount") << statement("UTF-8", noAmount).toUtf8() << "Строка 14: документ №9: нет суммы";
    // The credited date is still in the text after this removal. It does not stand in for the
    // document's own date, so the document is refused.
    QString noDate = document("10", "5", other, own);
    noDate.remove(QStringLiteral("Дата=05.03.2025\n"));
    QTest::newRow("no date") << statement("UTF-8", noDate).toUtf8() << "Строка 14: документ №10: нет даты";
    QTest::newRow("bad amount")
        << statement("UTF-8", document("11", "12..5", other, own)).toUtf8()
        << "Строка 14: документ №11: сумма «12..5» не является числом от 0,01 до 1 000 000 000 000";
    QTest::newRow("amount past a trillion")
        << statement("UTF-8", document("12", "1e308", other, own)).toUtf8()
        << "Строка 14: документ №12: сумма «1e308» не является числом от 0,01 до 1 000 000 000 000";
    // The value is a well-formed date, so it is the range check on the year that refuses it, not
    // the date syntax.
    QString year999 = document("13", "5", other, own);
    year999.replace(QStringLiteral("Дата=05.03.2025"), QStringLiteral("Дата=05.03.0999"));
    QTest::newRow("year 999") << statement("UTF-8", year999).toUtf8()
                              << "Строка 14: документ №13: дата 05.03.0999 вне 1900–2999 годов";
    // The range covers the credited date as well as the document's date. That matters because the
    // credited date is the one an income is planned under.
    QString credited3001 = document("14", "5", other, own);
    credited3001.replace(QStringLiteral("ДатаПоступило=06.03.2025"), QStringLiteral("ДатаПоступило=06.03.3001"));
    QTest::newRow("credited in 3001") << statement("UTF-8", credited3001).toUtf8()
                                      << "Строка 14: документ №14: дата 06.03.3001 вне 1900–2999 годов";
    QTest::newRow("unknown encoding") << statement("KOI8-R", QString()).toUtf8()
                                      << "Строка 3: неизвестная кодировка «KOI8-R»";
    QTest::newRow("empty file") << QByteArray()
                                << "Файл не является выпиской в формате 1С: в начале нет строки "
                                   "«1CClientBankExchange»";
}

void BankStatementTest::malformedFilesFailWithTheirLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, failure);
    QCOMPARE(failureOf(bytes), failure);
}

void BankStatementTest::payerTypes_data()
{
    QTest::addColumn<QString>("inn");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("legalEntity");
    // The digits of the ИНН come first: 10 make a legal entity here, 12 need a further sign of a
    // sole trader, and an empty or 11-digit one is an individual whatever the name says.
    QTest::newRow("company, 10 digits") << "7701234567"
                                        << "ООО \"Ромашка\"" << true;
    QTest::newRow("sole trader ИП") << "771234567890"
                                    << "ИП Петров П. П." << true;
    QTest::newRow("sole trader in full, any case") << "771234567890"
                                                   << "индивидуальный предприниматель Петров" << true;
    QTest::newRow("person, 12 digits") << "771234567890"
                                       << "Петров Пётр Петрович" << false;
    // The short form has to stand as a word of its own. A plain case-insensitive prefix test would
    // take this surname for a sole trader.
    QTest::newRow("name starting with Ип") << "771234567890"
                                           << "Ипполитов Иван" << false;
    QTest::newRow("no ИНН") << ""
                            << "ООО \"Ромашка\"" << false;
    QTest::newRow("11 digits") << "77012345678"
                               << "ИП Петров" << false;
    // The same ИНН and name as in the person's row; only the account differs, and it turns the
    // result into a legal entity.
    QTest::newRow("12 digits, a sole trader's account") << "771234567890"
                                                        << "Петров Пётр Петрович" << true;
}

void BankStatementTest::payerTypes()
{
    QFETCH(QString, inn);
    QFETCH(QString, name);
    QFETCH(bool, legalEntity);
    // The account is picked by the word "account" in the row's name, so renaming that row, or
    // using the word in another one, changes the input of the test.
    const QString account = QString::fromLatin1(QTest::currentDataTag()).contains(QLatin1String("account"))
                                ? QStringLiteral("40802810500000000123")
                                : QStringLiteral("40817810500000000123");
    QCOMPARE(payerTypeOf(inn, name, account) == PayerType::LegalEntity, legalEntity);
}

// "Плательщик" often carries the ИНН in front of the name, with the name alone in "Плательщик1";
// an indirect payment names the bank's account in "…Счет" and the client's in "…РасчСчет".
void BankStatementTest::namesAndAccountsFromTheirAliases()
{
    // Used as the plain account of both sides. If the parser kept it, neither side would be an own
    // account and the direction would be Unknown instead of Income.
    const QString corr = QStringLiteral("30101810400000000225");
    const QString traderAccount = QStringLiteral("40802810500000000123");
    // The payer's numbered name follows the plain one, while the payee's precedes it. The clean
    // name must win in both orders, so a parser that simply let the last key win would fail here.
    const QString withAliases =
        QStringLiteral("СекцияДокумент=Платежное поручение\nНомер=21\nДата=05.03.2025\nСумма=1000\n"
                       "ПлательщикСчет=%1\nПлательщик=ИНН 500100732259 ИП Петров Петр Петрович\n"
                       "Плательщик1=ИП Петров Петр Петрович\nПлательщикРасчСчет=%2\nПлательщикИНН=500100732259\n"
                       "ПолучательСчет=%1\nПолучательРасчСчет=%3\nПолучатель1=ИП Иванов И. И.\n"
                       "Получатель=ИНН 771234567890 ИП Иванов И. И.\nКонецДокумента\n")
            .arg(corr, traderAccount, own);
    // There is no "Плательщик1" to fall back on, so the leading ИНН and its digits have to be
    // stripped from the plain name itself.
    const QString innInFront =
        QStringLiteral("СекцияДокумент=Платежное поручение\nНомер=22\nДата=05.03.2025\nСумма=500\n"
                       "ПлательщикСчет=40817810500000000999\nПлательщик=ИНН 500100732259 Петров Петр Петрович\n"
                       "ПлательщикИНН=500100732259\nПолучательСчет=%1\nКонецДокумента\n")
            .arg(own);
    const BankStatement parsed = BankStatementParser::parse(statement("UTF-8", withAliases + innInFront).toUtf8());
    const BankDocument& first = parsed.documents[0];
    QCOMPARE(first.payerName, QStringLiteral("ИП Петров Петр Петрович"));
    QCOMPARE(first.payeeName, QStringLiteral("ИП Иванов И. И."));
    QCOMPARE(first.order().payerAccount, traderAccount);
    QCOMPARE(first.order().payeeAccount, own);
    QCOMPARE(parsed.direction(first), BankDocument::Direction::Income);
    QCOMPARE(parsed.documents[1].payerName, QStringLiteral("Петров Петр Петрович"));
    const QList<ImportCandidate> plan = ImportPlanner::plan(parsed, {}, reference(), {});
    QCOMPARE(plan[0].payerType, std::optional(PayerType::LegalEntity)); // a sole trader: 6 % under НПД
    // A 12-digit ИНН, a name without ИП and an account starting with 40817: nothing marks a sole
    // trader, so this payer is an individual.
    QCOMPARE(plan[1].payerType, std::optional(PayerType::Individual));
}

void BankStatementTest::ownTransfersStartUnticked_data()
{
    QTest::addColumn<QString>("ownerInn"); // of the tax settings
    QTest::addColumn<bool>("expense");     // out of the own account, else into it
    QTest::addColumn<QString>("purpose");
    QTest::addColumn<bool>("ownTransfer");
    // The payee keeps this ИНН in both directions, which lets the last row show that an income
    // with the owner as payee is not an own transfer.
    const QString owner = QStringLiteral("771234567890"); // the payee of the fixture's documents
    QTest::newRow("to the owner's ИНН") << owner << true << "Оплата по счёту №15, без НДС" << true;
    // The owner's ИНН is left empty in the wording rows, so the purpose alone has to give the
    // transfer away. The next row shows that case does not matter.
    QTest::newRow("собственных средств") << QString() << true << "Перевод собственных средств" << true;
    QTest::newRow("перевод себе") << QString() << true << "ПЕРЕВОД СЕБЕ на карту" << true;
    QTest::newRow("на личную карту") << QString() << true << "Вывод на личную карту ИП" << true;
    QTest::newRow("a supplier") << QStringLiteral("500100732259") << true << "Оплата по счёту №15, без НДС" << false;
    QTest::newRow("an income to the owner") << owner << false << "Оплата по счёту №15, без НДС" << false;
}

// The owner's own money moved out is no expense: under 15 % it would lower the base.
void BankStatementTest::ownTransfersStartUnticked()
{
    QFETCH(QString, ownerInn);
    QFETCH(bool, expense);
    QFETCH(QString, purpose);
    QFETCH(bool, ownTransfer);
    const QString other = QStringLiteral("40702810000000000777");
    QString text = expense ? document("1", "5000", own, other) : document("1", "5000", other, own);
    text.replace(QStringLiteral("Оплата по счёту №15, без НДС"), purpose);
    ImportPlanner::Reference withOwner = reference();
    withOwner.ownerInn = ownerInn;
    const QList<ImportCandidate> plan =
        ImportPlanner::plan(BankStatementParser::parse(statement("UTF-8", text).toUtf8()), {}, withOwner, {});
    QCOMPARE(plan[0].ownTransfer, ownTransfer);
    // No journal rows are passed, so nothing here can be a duplicate, and the tick depends only on
    // the own-transfer mark.
    QCOMPARE(plan[0].selected, !ownTransfer);
}

// The tax year of a payment is the day the money moved.
void BankStatementTest::datesOfTheMoneyMoving()
{
    const QString other = QStringLiteral("40702810000000000777");
    // Written on 29 December 2025 and credited on 9 January 2026, so the date chosen decides the
    // year: the plan must say 2026.
    QString income = document("1", "100", other, own);
    income.replace(QStringLiteral("Дата=05.03.2025"), QStringLiteral("Дата=29.12.2025"))
        .replace(QStringLiteral("ДатаПоступило=06.03.2025"), QStringLiteral("ДатаПоступило=09.01.2026"));
    // This expense has both a debited date and the fixture's credited date. An outgoing payment is
    // dated by the debit, 30 December, and not by 6 March.
    QString expense = document("2", "100", own, other, QStringLiteral("ДатаСписано=30.12.2025\n"));
    expense.replace(QStringLiteral("Дата=05.03.2025"), QStringLiteral("Дата=29.12.2025"));
    // With neither a debited nor a credited date left, the document's own date, 5 March, is used.
    QString plain = document("3", "100", own, other);
    plain.remove(QStringLiteral("ДатаПоступило=06.03.2025\n"));
    const QList<ImportCandidate> plan = ImportPlanner::plan(
        BankStatementParser::parse(statement("UTF-8", income + expense + plain).toUtf8()), {}, reference(), {});
    QCOMPARE(plan[0].date, QDate(2026, 1, 9));
    QCOMPARE(plan[1].date, QDate(2025, 12, 30));
    QCOMPARE(plan[2].date, QDate(2025, 3, 5));
}

void BankStatementTest::taxPaymentsStartUnticked_data()
{
    QTest::addColumn<QString>("payeeAccount");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<bool>("budget");
    QTest::newRow("the treasury's account") << "03100643000000018500"
                                            << "" << true;
    // An ordinary supplier's account together with a budget code: the code is enough to mark the
    // payment.
    QTest::newRow("a budget code") << "40702810000000000777"
                                   << "ПоказательКБК=18210202000010000160\n"
                                   << true;
    // The extra line gives the payee a second name, which takes precedence over the fixture's ИП,
    // so the planner sees the treasury as the payee.
    QTest::newRow("the treasury by name") << "40102810445370000059"
                                          << "Получатель1=Казначейство России (ФНС России)\n"
                                          << true;
    QTest::newRow("the treasury's regional office") << "40102810545370000003"
                                                    << "Получатель1=УФК по г. Москве (ИФНС России № 1 по г. Москве)\n"
                                                    << true;
    QTest::newRow("a supplier") << "40702810000000000777"
                                << "" << false;
}

void BankStatementTest::taxPaymentsStartUnticked()
{
    QFETCH(QString, payeeAccount);
    QFETCH(QString, extra);
    QFETCH(bool, budget);
    const QList<ImportCandidate> plan = ImportPlanner::plan(
        BankStatementParser::parse(statement("UTF-8", document("5", "5000", own, payeeAccount, extra)).toUtf8()), {},
        reference(), {});
    QCOMPARE(plan[0].budgetPayment, budget);
    // A payment to the budget is still listed, only unticked, so the user can tick it by hand.
    QCOMPARE(plan[0].selected, !budget);
}

// What the ledger cannot hold is made valid or refused: a description is cut after the bank's
// number is joined to it, and loses its control characters.
void BankStatementTest::descriptionsTheLedgerCanHold()
{
    const QString other = QStringLiteral("40702810000000000777");
    // A number of 300 digits is longer than the whole description may be. Cutting only the purpose
    // would not be enough, so the joined text has to be cut to 200.
    QString longNumber = document(QString(300, QLatin1Char('7')), "100", other, own);
    QString withNul = document("8", "100", other, own);
    // The NUL is added as a QChar between two literals. The two control characters are treated
    // differently: the tab becomes a space, while the NUL vanishes and leaves "счёту№15" joined.
    withNul.replace(QStringLiteral("Оплата по счёту №15"),
                    QStringLiteral("Оплата\tпо счёту") + QChar(0) + QStringLiteral("№15"));
    const QList<ImportCandidate> plan = ImportPlanner::plan(
        BankStatementParser::parse(statement("UTF-8", longNumber + withNul).toUtf8()), {}, reference(), {});
    QCOMPARE(plan[0].description.size(), 200);
    QCOMPARE(plan[1].description,
             QStringLiteral("Оплата по счёту№15, без НДС · ООО \"Ромашка\", ИНН 7701234567 (п/п №8)"));
}

void BankStatementTest::counterpartyKeptInTheDescription_data()
{
    QTest::addColumn<QString>("purpose");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("inn");
    QTest::addColumn<QString>("note");
    // The note adds only what the purpose does not already say. Name and ИНН are judged
    // separately, so either, both or neither may remain, and an empty note is a valid result.
    QTest::newRow("neither named") << "Оплата по счёту 5"
                                   << "ООО Северный"
                                   << "7701234567"
                                   << "ООО Северный, ИНН 7701234567";
    QTest::newRow("name named, any case") << "Оплата ООО СЕВЕРНЫЙ"
                                          << "ООО Северный"
                                          << "7701234567"
                                          << "ИНН 7701234567";
    QTest::newRow("both named") << "ООО Северный ИНН 7701234567"
                                << "ООО Северный"
                                << "7701234567"
                                << "";
    QTest::newRow("no ИНН given") << "Оплата"
                                  << "Иванов И. И."
                                  << ""
                                  << "Иванов И. И.";
    QTest::newRow("control characters as spaces") << "Оплата" << QStringLiteral("ООО\tСевер\nный") << ""
                                                  << "ООО Север ный";
}

// Until the ledger keeps its clients, a search finds who paid through the description.
void BankStatementTest::counterpartyKeptInTheDescription()
{
    QFETCH(QString, purpose);
    QFETCH(QString, name);
    QFETCH(QString, inn);
    QFETCH(QString, note);
    QCOMPARE(ImportPlanner::counterpartyNote(purpose, name, inn), note);
    // A long purpose is what gets cut: the note and the number stay whole.
    const QString stored = ImportPlanner::storedDescription(QString(300, QChar(u'а')), QStringLiteral("12"),
                                                            ImportPlanner::counterpartyNote(purpose, name, inn));
    // For "Иванов И. И." the separator, the 12-character name and " (п/п №12)" take 3 + 12 + 10 =
    // 25 characters, so with a limit of 200 the purpose side gets 175.
    QCOMPARE(stored.size(), ImportPlanner::descriptionLimit);
    QVERIFY(
        stored.endsWith((note.isEmpty() ? QString() : QStringLiteral(" · ") + note) + QStringLiteral(" (п/п №12)")));
}

// A statement imported before the description kept the counterparty, imported again: its rows
// are still known as in the journal.
void BankStatementTest::rowsImportedBeforeTheCounterpartyWasKeptAreKnown()
{
    const QString other = QStringLiteral("40702810000000000777");
    const QString purpose = QStringLiteral("Оплата по счёту №15, без НДС");
    // The journal row has the older form, purpose and number without the counterparty. It is dated
    // 6 March, the day of crediting, because a candidate is compared under its planned date and
    // not under the document's 5 March.
    const QList<ImportPlanner::Existing> existing{
        {QDate(2025, 3, 6), OperationKind::Income, 100.0, purpose + QStringLiteral(" (п/п №1)")}};
    const QList<ImportCandidate> plan =
        ImportPlanner::plan(BankStatementParser::parse(statement("UTF-8", document("1", "100", other, own)).toUtf8()),
                            {}, reference(), existing);
    QVERIFY(plan[0].duplicate && !plan[0].selected);
}

// Two payments alike but for their day (no numbers): only the one in the journal is a duplicate.
void BankStatementTest::sameAmountAndPurposeOnAnotherDay()
{
    const QString other = QStringLiteral("40702810000000000777");
    // An empty number leaves no "(п/п №…)" in the description, so nothing but the date can tell
    // these two payments apart.
    QString first = document("", "100", other, own);
    QString second = document("", "100", other, own);
    second.replace(QStringLiteral("ДатаПоступило=06.03.2025"), QStringLiteral("ДатаПоступило=07.03.2025"));
    const QString purpose = QStringLiteral("Оплата по счёту №15, без НДС");
    const QList<ImportPlanner::Existing> existing{{QDate(2025, 3, 6), OperationKind::Income, 100.0, purpose}};
    const QList<ImportCandidate> plan = ImportPlanner::plan(
        BankStatementParser::parse(statement("UTF-8", first + second).toUtf8()), {}, reference(), existing);
    QVERIFY(plan[0].duplicate && !plan[0].selected);
    QVERIFY(!plan[1].duplicate && plan[1].selected);
}

void BankStatementTest::rulesFirstMatchWins()
{
    // The rules pass through JSON and back first, so the checks below also show that their order
    // and fields survive being stored.
    const QList<ImportRule> rules = ImportRule::fromJson(ImportRule::toJson(
        {{QStringLiteral("яндекс"), 2, 5, QStringLiteral("Реклама")}, {QStringLiteral("ООО"), 3, 6, QString()}}));
    QCOMPARE(rules.size(), 2);
    QCOMPARE(rules[0].description, QStringLiteral("Реклама"));
    // Case-insensitive, Cyrillic included; the first rule in order wins; the counterparty counts.
    QCOMPARE(
        ImportRule::firstMatch(rules, QStringLiteral("Оплата ЯНДЕКС.Директ"), QStringLiteral("ООО Яндекс"))->categoryId,
        5);
    // The purpose holds neither rule's text; "ооо" is found in the counterparty's name, and only
    // the second rule matches it.
    QCOMPARE(ImportRule::firstMatch(rules, QStringLiteral("Оплата услуг"), QStringLiteral("ооо Ромашка"))->categoryId,
             6);
    QVERIFY(!ImportRule::firstMatch(rules, QStringLiteral("Перевод"), QStringLiteral("Иванов")));
    // Text that is not JSON gives an empty list instead of an exception, so unreadable stored
    // rules act as no rules.
    QVERIFY(ImportRule::fromJson(QStringLiteral("не json")).isEmpty());
    // A kept rule whose ids are no ids (a restored copy may hold anything; found by the fuzzer):
    // it names no project or category instead of an overflowed number.
    const QList<ImportRule> odd =
        ImportRule::fromJson(QStringLiteral(R"([{"text":"а","project":1e300,"category":2.5}])"));
    // The rule itself is kept with its text; only the two ids fall back to 0. A fraction such as
    // 2.5 is not rounded to a neighbouring id, which could belong to a real category.
    QCOMPARE(odd.size(), 1);
    QCOMPARE(odd[0].projectId, 0);
    QCOMPARE(odd[0].categoryId, 0);
}

void BankStatementTest::planTicksDefaultsAndDuplicates()
{
    const QString other = QStringLiteral("40702810000000000777");
    const BankStatement parsed = BankStatementParser::parse(
        statement("UTF-8", document("1", "100", other, own) + document("2", "200", own, other) +
                               document("3", "300", own, savings) + document("4", "100", other, own))
            .toUtf8());
    // The local variable hides the function of the same name from its own initialiser onwards, so
    // the leading :: is needed to call the function.
    ImportPlanner::Reference reference = ::reference();
    reference.projects.append(Project{8, QStringLiteral("Сайт"), std::nullopt, true});
    reference.incomeCategories.append(Category{13, QStringLiteral("Консультации"), OperationKind::Income});
    // A rule whose category is of the other kind, or whose project is no longer offered, is passed
    // over: "Ромашка" also pays us, and project 9 was archived.
    const QList<ImportRule> rules{{QStringLiteral("Ромашка"), 7, 12, QString()},
                                  {QStringLiteral("Ромашка"), 9, 13, QString()},
                                  {QStringLiteral("Ромашка"), 8, 13, QString()}};
    // Document 1 was imported before (on the day it was credited); document 4 differs from it only
    // by its number.
    const QString purpose = QStringLiteral("Оплата по счёту №15, без НДС");
    // Built without a counterparty note, so the journal holds the older form of the description.
    // Document 1 has to be recognised although a new import would store a longer text.
    const QList<ImportPlanner::Existing> existing{
        {QDate(2025, 3, 6), OperationKind::Income, 100.0, ImportPlanner::storedDescription(purpose, "1")}};
    const QList<ImportCandidate> plan = ImportPlanner::plan(parsed, rules, reference, existing);
    // Every document gives a candidate at its own index, duplicates and transfers included. The
    // checks below rely on that when they pair a candidate with its document.
    QCOMPARE(plan.size(), 4);
    QVERIFY(plan[0].duplicate && !plan[0].selected);
    QVERIFY(!plan[3].duplicate && plan[3].selected);
    // The payer stays findable in the description (the purpose does not name it).
    QCOMPARE(plan[3].description, purpose + QStringLiteral(" · ООО \"Ромашка\", ИНН 7701234567 (п/п №4)"));
    // The rule matched the payer of the incomes.
    QCOMPARE(plan[3].categoryId, 13);
    // Projects 7 and 9 belong to the two rules passed over, so 8 shows that the search went on to
    // the third rule instead of stopping at the first text match.
    QCOMPARE(plan[3].projectId, 8);
    QVERIFY(!plan[3].needsAttention);
    QCOMPARE(plan[3].kind, OperationKind::Income);
    QCOMPARE(ImportPlanner::operation(plan[3], parsed.documents[3]).currencyCode,
             QStringLiteral("RUB"));                                    // the statement's, not the base currency
    QCOMPARE(plan[3].payerType, std::optional(PayerType::LegalEntity)); // a 10-digit ИНН
    // The expense's payee is an ИП: no rule, so the defaults of its kind, marked.
    QCOMPARE(plan[1].kind, OperationKind::Expense);
    // The defaults, category 12 and project 7, are the same ids the first rule carries. The
    // attention mark is what shows that no rule applied: "Ромашка" is the payer here, and an
    // expense is matched by its payee.
    QVERIFY(plan[1].needsAttention && plan[1].selected);
    QCOMPARE(plan[1].categoryId, 12);
    QCOMPARE(plan[1].projectId, 7);
    // A transfer between own accounts is shown unticked.
    QCOMPARE(plan[2].direction, BankDocument::Direction::Transfer);
    QVERIFY(!plan[2].selected);
}

// The test class is defined in this source file, so its moc output is included here, after the
// class definition; without it the meta-object and the list of test slots would be missing.
BREVINK_TEST_MAIN(BankStatementTest, QCoreApplication)
#include "tst_bank_statement.moc"
