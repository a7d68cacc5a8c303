/*
 * Drives the data layer's asynchronous calls to completion with await and compares what it then
 * reads back, either through AppDatabase or as raw SQL through TestHome. A fresh home and one
 * client come before each test, and most invoices are built by one helper that carries that
 * client's id. Payments follow a fixed path: an invoice is stored, its new id goes into an
 * InvoicePayment, and marking it paid yields the id of an income operation that the invoice then
 * points to. Refusals are checked by their exact user-facing text, nearly always followed by a
 * look that nothing was written.
 */
#include "Await.h"
#include "TestMain.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "documents/IncomeBook.h"
#include "import/ImportPlan.h"
#include "import/ImportPlanner.h"
#include "models/Invoice.h"
#include "models/InvoicePayment.h"

#include <QCoreApplication>
#include <SQLiteCpp/Database.h>

// Invoices as the data layer keeps them: numbers free within a year, the editor's rules held
// whoever writes, the lines in their order, and the clients they go to kept.
class InvoiceDataTest : public QObject
{
    Q_OBJECT

public:
    // Keeps a reference, not a copy, so the home must outlive the test object.
    explicit InvoiceDataTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;
    // Id of the client that init() stores; invoice() puts it into whatever it builds, so it has to
    // be set before a test body runs.
    qint64 m_client = 0;

    static AppDatabase& db() { return AppDatabase::instance(); }

    // Builds an invoice in memory and stores nothing. Its id stays unset: a test that later pays
    // the invoice must assign the id addInvoice returns. The default is one line of 1 × 150000,
    // the amount the import test repeats in its bank documents.
    Invoice invoice(int number, QDate date,
                    QList<InvoiceLine> lines = {
                        {QStringLiteral("Разработка сайта"), 1, QStringLiteral("усл. ед."), 150000}}) const
    {
        Invoice made;
        made.number = number;
        made.date = date;
        made.clientId = m_client;
        made.lines = std::move(lines);
        return made;
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and also before each data row, so a row of the
    // rules table can't see what an earlier row left behind.
    void init()
    {
        // The reset comes first, as it would otherwise wipe the client added below.
        TestHome::reset();
        Client client;
        client.name = QStringLiteral("ООО «Ромашка»");
        // The number matters beyond being filled in: its ten digits make a payment's payer a legal
        // entity, and the import test matches a statement's payer by it.
        client.inn = QStringLiteral("7707083893");
        m_client = await(db().addClient(client));
    }

    void numbersAreFreeWithinTheYear();
    void linesKeepTheirOrderAndSums();
    void rulesHoldInTheDataLayer_data();
    void rulesHoldInTheDataLayer();
    void clientWithInvoicesStays();
    void statusFollowsPaymentAndDueDate();
    void paymentBooksTheIncome();
    void deletingThePaymentUnpays();
    void importedPaymentPaysItsInvoice();
    void olderCopyRestoresWithItsInvoices();
    void fileOfTheLastVersionUpgrades();
};

void InvoiceDataTest::numbersAreFreeWithinTheYear()
{
    QCOMPARE(await(db().getNextInvoiceNumber(2026)), 1);
    await(db().addInvoice(invoice(1, QDate(2026, 1, 15))));
    await(db().addInvoice(invoice(7, QDate(2026, 3, 1))));
    QCOMPARE(await(db().getNextInvoiceNumber(2026)), 8); // one past the largest, gaps stay
    QCOMPARE(await(db().getNextInvoiceNumber(2027)), 1); // each year starts again
    // The refused invoice is dated 31 December and the stored 7 is dated 1 March: the clash is by
    // year, however far apart the days are.
    QCOMPARE(failureOf(db().addInvoice(invoice(7, QDate(2026, 12, 31)))),
             QStringLiteral("Счёт № 7 за 2026 год уже есть"));
    const qint64 next = await(db().addInvoice(invoice(7, QDate(2027, 1, 10)))); // another year's 7
    // Saved again under its own number, or moved to a free one.
    Invoice edited = await(db().getInvoices(2027)).first();
    // The 2027 invoice is alone in its year, so first() has to be the one just added.
    QCOMPARE(edited.id, next);
    edited.lines.first().price = 200000;
    // The uniqueness check must leave out the invoice being saved, or keeping its own number 7
    // would be refused as a duplicate. The 1 is the count of invoices changed.
    QCOMPARE(await(db().updateInvoice(edited)), 1);
    // Changing the date alone carries number 7 from 2027 into 2026, where it is taken. An update
    // therefore has to check the year of the new date, not the one the invoice was stored with.
    edited.date = QDate(2026, 5, 5);
    QCOMPARE(failureOf(db().updateInvoice(edited)), QStringLiteral("Счёт № 7 за 2026 год уже есть"));
    edited.number = 8;
    QCOMPARE(await(db().updateInvoice(edited)), 1);
    QList<int> numbers;
    for (const Invoice& stored : await(db().getInvoices(2026)))
        numbers << stored.number;
    // The dates behind these are 5 May, 1 March and 15 January. The moved invoice takes its place
    // by its new date.
    QCOMPARE(numbers, (QList<int>{8, 7, 1})); // newest first
    // The move left nothing behind in the old year.
    QVERIFY(await(db().getInvoices(2027)).isEmpty());
}

void InvoiceDataTest::linesKeepTheirOrderAndSums()
{
    // A description longer than an operation's (200) but within a line's own limit is kept whole.
    const QString long250 = QString(250, QChar(u'ш'));
    const QList<InvoiceLine> lines{{QStringLiteral("  Консультация  "), 1.5, QStringLiteral("ч"), 333.33},
                                   {long250, 12, QStringLiteral("шт"), 0.01},
                                   {QStringLiteral("Вёрстка"), 1, QStringLiteral("усл. ед."), 99999.99}};
    Invoice made = invoice(3, QDate(2026, 12, 17), lines);
    made.dueDate = QDate(2026, 12, 27);
    const qint64 id = await(db().addInvoice(made));
    const Invoice stored = await(db().getInvoices()).first();
    QCOMPARE(stored.id, id);
    QCOMPARE(stored.dueDate, std::optional(QDate(2026, 12, 27)));
    QCOMPARE(stored.lines.size(), 3);
    // The spaces are gone although the caller passed them: trimming happens on the way into the
    // store, not in the test's helper.
    QCOMPARE(stored.lines[0].description, QStringLiteral("Консультация")); // trimmed
    QCOMPARE(stored.lines[1].description, long250);
    QCOMPARE(stored.lines[2].description, QStringLiteral("Вёрстка"));
    // 1,5 × 333,33 = 499,995, a bank's half kopeck up; 12 × 0,01; and 99 999,99.
    QCOMPARE(stored.lines[0].sumKopecks(), 50000);
    QCOMPARE(stored.lines[1].sumKopecks(), 12);
    // The total adds lines already rounded to whole kopecks: 50000 + 12 + 9999999 = 10050011, that
    // is 100 500,11.
    QCOMPARE(stored.totalKopecks(), 50000 + 12 + 9999999);
    // Fewer lines after an edit: the dropped ones go.
    Invoice edited = stored;
    // Dropping the first line shifts the other two up, so the update has to renew their order as
    // well as delete one.
    edited.lines.removeFirst();
    await(db().updateInvoice(edited));
    QCOMPARE(await(db().getInvoices()).first().lines.size(), 2);
    // Counts the table itself, since a leftover row could stay hidden from getInvoices. rowText
    // binds its second argument to the query's placeholder, here the invoice id.
    QCOMPARE(m_home.rowText(QStringLiteral("SELECT count(*) FROM invoice_lines WHERE invoice_id = ?"), id),
             QStringLiteral("2"));
    // Deleting the invoice must take its lines along; orphans would show up in the count below.
    await(db().deleteInvoice(id));
    QCOMPARE(m_home.rowText(QStringLiteral("SELECT count(*) FROM invoice_lines WHERE invoice_id = ?"), id),
             QStringLiteral("0"));
}

void InvoiceDataTest::rulesHoldInTheDataLayer_data()
{
    // The column names and types have to agree with the QFETCH calls in the test. Qt Test stores a
    // streamed string literal as QString but checks numbers strictly, which is why quantities and
    // prices are written 1.0 and not 1.
    QTest::addColumn<int>("number");
    QTest::addColumn<QDate>("due");
    QTest::addColumn<QString>("description");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("price");
    QTest::addColumn<bool>("noClient");
    QTest::addColumn<QString>("refusal");
    // A default QDate is invalid; the test reads that as "leave the due date unset".
    const QDate none;
    QTest::newRow("number 0") << 0 << none << "Работа" << 1.0 << 10.0 << false
                              << "Номер счёта — целое число от 1 до 999 999";
    QTest::newRow("number too large") << 1000000 << none << "Работа" << 1.0 << 10.0 << false
                                      << "Номер счёта — целое число от 1 до 999 999";
    // The test dates its invoices 1 February 2026, so this due date falls a month too early.
    QTest::newRow("due before the date") << 1 << QDate(2026, 1, 1) << "Работа" << 1.0 << 10.0 << false
                                         << "Срок оплаты не может быть раньше даты счёта";
    // Three spaces are not empty until trimmed, so the rule has to look at the trimmed text.
    QTest::newRow("empty description") << 1 << none << "   " << 1.0 << 10.0 << false
                                       << "Строка 1: введите, что сделано или продано";
    QTest::newRow("control character") << 1 << none << "Работа\u0007" << 1.0 << 10.0 << false
                                       << "Строка 1: Описание: одной строкой, без управляющих символов";
    QTest::newRow("zero quantity") << 1 << none << "Работа" << 0.0 << 10.0 << false
                                   << "Строка 1: количество должно быть больше нуля и не больше миллиона";
    // Infinity passes a plain "greater than zero" check; the upper bound is what stops it.
    QTest::newRow("infinite quantity") << 1 << none << "Работа" << qInf() << 10.0 << false
                                       << "Строка 1: количество должно быть больше нуля и не больше миллиона";
    QTest::newRow("negative price") << 1 << none << "Работа" << 1.0 << -5.0 << false
                                    << "Строка 1: введите положительную цену";
    // 0.004 is above zero but rounds to 0 kopecks, so it gets a message of its own and not the one
    // for a price that isn't positive.
    QTest::newRow("price under a kopeck")
        << 1 << none << "Работа" << 1.0 << 0.004 << false << "Строка 1: цена меньше копейки";
    // A million is still an allowed quantity and the price alone raises no objection; it is the
    // product, 1e13, that is refused.
    QTest::newRow("line sum past the largest amount")
        << 1 << none << "Работа" << 1e6 << 1e7 << false << "Строка 1: сумма строки слишком велика";
    QTest::newRow("no client") << 1 << none << "Работа" << 1.0 << 10.0 << true << "Контрагента этого счёта больше нет";
}

void InvoiceDataTest::rulesHoldInTheDataLayer()
{
    QFETCH(int, number);
    QFETCH(QDate, due);
    QFETCH(QString, description);
    QFETCH(double, quantity);
    QFETCH(double, price);
    QFETCH(bool, noClient);
    QFETCH(QString, refusal);
    Invoice made = invoice(number, QDate(2026, 2, 1), {{description, quantity, QStringLiteral("шт"), price}});
    if (due.isValid())
        made.dueDate = due;
    // The database holds a single client, so an id 100 higher belongs to nobody.
    if (noClient)
        made.clientId = m_client + 100;
    QCOMPARE(failureOf(db().addInvoice(made)), refusal);
    // A refusal must leave neither the invoice nor its lines. With 0 bound to the placeholder, the
    // count below takes in the lines of any invoice.
    QVERIFY(await(db().getInvoices()).isEmpty());
    QCOMPARE(m_home.rowText(QStringLiteral("SELECT count(*) FROM invoice_lines WHERE invoice_id > ?"), 0),
             QStringLiteral("0"));
}

void InvoiceDataTest::clientWithInvoicesStays()
{
    await(db().addInvoice(invoice(1, QDate(2026, 4, 1))));
    await(db().addInvoice(invoice(2, QDate(2026, 4, 2))));
    // The message carries the number of invoices in the way, here 2.
    QCOMPARE(failureOf(db().deleteClient(m_client)),
             QStringLiteral("У контрагента есть счета (2): удалите сначала их"));
    QCOMPARE(await(db().getClients()).size(), 1);
    // The list is fetched once, before the loop's first deletion, so deleting inside the loop
    // doesn't disturb the iteration.
    for (const Invoice& stored : await(db().getInvoices()))
        await(db().deleteInvoice(stored.id));
    // With the last invoice gone the same call succeeds, so the refusal depended on the invoices
    // alone.
    QCOMPARE(await(db().deleteClient(m_client)), 1);
}

void InvoiceDataTest::statusFollowsPaymentAndDueDate()
{
    // This invoice is never stored. The status is worked out from its fields and the day passed
    // in, so no clock has to be set.
    Invoice made = invoice(1, QDate(2026, 4, 1));
    QCOMPARE(made.status(QDate(2027, 1, 1)), QStringLiteral("Выставлен")); // no due date: never overdue
    made.dueDate = QDate(2026, 4, 10);
    // The due date itself still counts as in time; overdue begins the day after, on the 11th.
    QCOMPARE(made.status(QDate(2026, 4, 10)), QStringLiteral("Выставлен"));
    QCOMPARE(made.status(QDate(2026, 4, 11)), QStringLiteral("Просрочен"));
    QCOMPARE(made.statusLine(QDate(2026, 4, 9)), QStringLiteral("Выставлен, оплатить до 10.04.2026"));
    QCOMPARE(made.statusLine(QDate(2026, 4, 11)), QStringLiteral("Просрочен"));
    // Any id will do, as no operation is looked up for the status. The day is past the due date,
    // which shows that payment outranks being overdue.
    made.paymentOperationId = 5;
    QCOMPARE(made.status(QDate(2026, 4, 11)), QStringLiteral("Оплачен"));
}

// The remembered place of the client's payments, or the first project and income category.
static InvoicePayment paymentOf(const Invoice& invoice, QDate date)
{
    InvoicePayment payment;
    // Needs an invoice whose id is already filled in, hence the tests' habit of writing the result
    // of addInvoice back into it.
    payment.invoiceId = invoice.id;
    payment.date = date;
    payment.projectId = await(AppDatabase::instance().getProjects()).first().id;
    payment.categoryId = await(AppDatabase::instance().getCategories(OperationKind::Income)).first().id;
    return payment;
}

void InvoiceDataTest::paymentBooksTheIncome()
{
    Invoice made = invoice(5, QDate(2026, 12, 17),
                           {{QStringLiteral("Разработка"), 2, QStringLiteral("ч"), 1500.5},
                            {QStringLiteral("Хостинг"), 1, QStringLiteral("усл. ед."), 99.99}});
    made.id = await(db().addInvoice(made));
    // Nothing is remembered for a client until a first payment. The same question is asked again
    // after paying, and then has an answer.
    QVERIFY(!await(db().getInvoicePaymentChoice(m_client)));
    const InvoicePayment payment = paymentOf(made, QDate(2026, 12, 20));
    const qint64 operation = await(db().markInvoicePaid(payment));

    const Invoice paid = await(db().getInvoices()).first();
    QCOMPARE(paid.paymentOperationId, std::optional(operation));
    QCOMPARE(paid.status(QDate(2026, 12, 21)), QStringLiteral("Оплачен"));
    // The day shown is that of the payment, the 20th, and not the 21st that was passed in.
    QCOMPARE(paid.statusLine(QDate(2026, 12, 21)), QStringLiteral("Оплачен 20.12.2026"));
    const QList<Operation> operations = await(db().getOperations());
    // Looked up by id, so the check doesn't rest on where the list places the income.
    const auto found = std::find_if(operations.begin(), operations.end(),
                                    [operation](const Operation& each) { return each.id == operation; });
    QVERIFY(found != operations.end());
    const Operation income = *found;
    QCOMPARE(income.kind, OperationKind::Income);
    // 2 × 1500.5 = 3001, plus 99.99. The operation holds roubles as a double, while the invoice's
    // sums are counted in kopecks.
    QCOMPARE(income.amount, 3100.99);
    QCOMPARE(income.operationDate, QDate(2026, 12, 20));
    QCOMPARE(income.description, std::optional(QStringLiteral("Оплата по счёту № 5")));
    QCOMPARE(income.payerType, std::optional(PayerType::LegalEntity)); // a ten-digit ИНН
    QCOMPARE(income.projectId, payment.projectId);
    QCOMPARE(income.categoryId, payment.categoryId);
    // The book names who paid: the client linked to the income.
    TaxSettings settings = await(db().getTaxSettings(2026));
    settings.regime = TaxRegime::Usn6;
    await(db().saveTaxSettings(settings));
    const IncomeBook book = await(db().getIncomeBook(2026));
    QVERIFY(std::any_of(book.entries.begin(), book.entries.end(), [](const IncomeBookEntry& entry) {
        return entry.content == QStringLiteral("Оплата по счёту № 5, ООО «Ромашка»");
    }));
    const std::optional<InvoicePayment> remembered = await(db().getInvoicePaymentChoice(m_client));
    QVERIFY(remembered);
    QCOMPARE(remembered->projectId, payment.projectId);
    QCOMPARE(remembered->categoryId, payment.categoryId);

    // Paid once only; an expense category or a missing invoice is refused, nothing booked.
    const qint64 count = await(db().countOperations({}));
    QCOMPARE(failureOf(db().markInvoicePaid(payment)), QStringLiteral("Счёт № 5 уже оплачен"));
    Invoice other = invoice(6, QDate(2026, 12, 18));
    other.id = await(db().addInvoice(other));
    InvoicePayment wrong = paymentOf(other, QDate(2026, 12, 20));
    wrong.categoryId = await(db().getCategories(OperationKind::Expense)).first().id;
    QCOMPARE(failureOf(db().markInvoicePaid(wrong)), QStringLiteral("Выберите категорию дохода"));
    // Built afresh so that the missing invoice is the one thing wrong; the expense category from
    // above would otherwise still be in it.
    wrong = paymentOf(other, QDate(2026, 12, 20));
    wrong.invoiceId = 999;
    QCOMPARE(failureOf(db().markInvoicePaid(wrong)), QStringLiteral("Счёта больше нет"));
    QCOMPARE(await(db().countOperations({})), count);
}

// Deleting the income unpays the invoice; undoing the deletion (the stored row put back) pays it
// again, and so does undoing an edit of the income.
void InvoiceDataTest::deletingThePaymentUnpays()
{
    Invoice made = invoice(1, QDate(2026, 3, 1));
    made.id = await(db().addInvoice(made));
    const qint64 operation = await(db().markInvoicePaid(paymentOf(made, QDate(2026, 3, 5))));
    // Read while the operation still exists, because this row is what the undo calls put back
    // after the deletion.
    const QVariantMap stored = await(db().getStoredOperation(operation));
    await(db().deleteOperation(operation));
    QVERIFY(!await(db().getInvoices()).first().paymentOperationId);
    await(db().restoreOperation(stored));
    // The link returns with the same operation id, so restoring must reuse the old id and not hand
    // out a new one.
    QCOMPARE(await(db().getInvoices()).first().paymentOperationId, std::optional(operation));

    // The bulk deletion has to unpay the invoice too, just like the single one above.
    await(db().deleteOperations({operation}));
    QVERIFY(!await(db().getInvoices()).first().paymentOperationId);
    await(db().restoreOperation(stored));
    // Reverting rewrites an operation that is there, unlike restoring, which brings back a deleted
    // one. The invoice's link has to come through the rewrite.
    await(db().revertOperation(stored));
    QCOMPARE(await(db().getInvoices()).first().paymentOperationId, std::optional(operation));
}

// A statement's income from the client that names the invoice: planned as its payment and linked
// to the client, imported paid; a row of an unknown payer stays without either.
void InvoiceDataTest::importedPaymentPaysItsInvoice()
{
    Invoice made = invoice(5, QDate(2026, 12, 17));
    made.id = await(db().addInvoice(made));
    BankStatement statement;
    // The payee account of both documents below is this one, which makes them incoming money.
    statement.ownAccounts = {QStringLiteral("40802810400000012345")};
    // Both documents share payer name, amount and date and differ in ИНН and purpose. The second
    // therefore shows that a matching name alone links neither client nor invoice.
    for (const auto& [inn, purpose] : {std::pair{QStringLiteral("7707083893"), QStringLiteral("Оплата по счёту № 5 от "
                                                                                              "17.12.2026. Без НДС")},
                                       std::pair{QStringLiteral("7728168971"), QStringLiteral("Оплата услуг")}}) {
        BankDocument document;
        document.date = QDate(2026, 12, 20);
        document.amount = 150000;
        document.payerName = QStringLiteral("ООО «Ромашка»");
        document.payeeName = QStringLiteral("ИП Петрова");
        document.purpose = purpose;
        document.editOrder().payerInn = inn;
        document.editOrder().payerAccount = QStringLiteral("40702810500000012345");
        document.editOrder().payeeAccount = statement.ownAccounts.first();
        statement.documents << document;
    }
    const ImportPlan plan = await(db().planImport(statement));
    QCOMPARE(plan.candidates.size(), 2);
    QCOMPARE(plan.candidates[0].invoiceId, std::optional(made.id));
    QCOMPARE(plan.candidates[0].clientId, std::optional(m_client));
    QVERIFY(!plan.candidates[1].invoiceId && !plan.candidates[1].clientId);
    QList<NewOperationData> rows;
    // A candidate holds the index of its document in the statement, so the statement must stay
    // unchanged between planning and this step.
    for (const ImportCandidate& candidate : plan.candidates)
        rows << ImportPlanner::operation(candidate, statement.documents.at(candidate.document));
    // The ids come back in the order of the rows: the first belongs to the invoice's payment, the
    // last to the unknown payer.
    const QList<qint64> ids = await(db().importStatement(rows, plan.accountKey, std::nullopt));
    QCOMPARE(await(db().getInvoices()).first().paymentOperationId, std::optional(ids.first()));
    QCOMPARE(
        m_home.rowText(QStringLiteral("SELECT client_id FROM operation_clients WHERE operation_id = ?"), ids.first()),
        QString::number(m_client));
    QCOMPARE(
        m_home.rowText(QStringLiteral("SELECT count(*) FROM operation_clients WHERE operation_id = ?"), ids.last()),
        QStringLiteral("0"));
    // Planned again, the paid invoice is no longer proposed.
    QVERIFY(!await(db().planImport(statement)).candidates[0].invoiceId);
}

// A copy taken by the last version (7: invoices, no operations' clients) restores and upgrades
// with its invoices and their payment; a copy whose operation names a client that is not there
// is refused before it replaces anything.
void InvoiceDataTest::olderCopyRestoresWithItsInvoices()
{
    Invoice paid = invoice(2, QDate(2026, 9, 1));
    paid.id = await(db().addInvoice(paid));
    const qint64 operation = await(db().markInvoicePaid(paymentOf(paid, QDate(2026, 9, 4))));
    Clock::setNowForTesting(QDateTime(QDate(2026, 9, 5), QTime(10, 0)));
    const QString copy = await(db().createDatabaseBackup());
    {
        SQLite::Database old(copy.toStdString(), SQLite::OPEN_READWRITE);
        // Turns the fresh copy into one of version 7: that version's number, and without the table
        // that came after it.
        old.exec("DROP TABLE operation_clients");
        old.exec("PRAGMA user_version = 7");
    }
    // Gone from the current database, so the invoice found after restoring can have come from the
    // copy alone.
    await(db().deleteInvoice(paid.id));
    await(db().restoreBackup(copy));
    const QList<Invoice> restored = await(db().getInvoices());
    QCOMPARE(restored.size(), 1);
    QCOMPARE(restored.first().paymentOperationId, std::optional(operation));
    QCOMPARE(restored.first().lines.size(), 1);
    // The query glues the bound 0 to the schema version, so "08" reads as version 8. The
    // placeholder is there because rowText binds a value.
    QCOMPARE(m_home.rowText(QStringLiteral("SELECT ? || (SELECT user_version FROM pragma_user_version)"), 0),
             QStringLiteral("08"));
    // The upgrade creates the table again but doesn't invent links for old operations. The
    // condition is true for the bound 1 and filters nothing.
    QCOMPARE(m_home.rowText(QStringLiteral("SELECT count(*) FROM operation_clients WHERE ? > 0"), 1),
             QStringLiteral("0"));

    Clock::setNowForTesting(QDateTime(QDate(2026, 9, 6), QTime(10, 0)));
    const QString broken = await(db().createDatabaseBackup());
    {
        SQLite::Database old(broken.toStdString(), SQLite::OPEN_READWRITE);
        // SQLite by default doesn't enforce foreign keys on a new connection, so a row naming a
        // client that isn't there can be written here.
        old.exec("INSERT INTO operation_clients (operation_id, client_id) VALUES (1, 999)");
    }
    // The message names both the operation and the missing client; contains() leaves room for
    // other text around that part.
    QVERIFY(failureOf(db().restoreBackup(broken)).contains(QStringLiteral("операция №1: контрагента №999 нет")));
    Clock::resetForTesting();
}

// A file of the last version with every table filled (an invoice with its lines, its payment
// linked to the client) upgrades and loses nothing; one from before the invoices gains them.
void InvoiceDataTest::fileOfTheLastVersionUpgrades()
{
    // These rows fill tables that the steps below would leave empty, so that the counts have
    // something to lose.
    m_home.execSql("INSERT INTO operation_rates (operation_id, rub_rate) VALUES (1, 90.5)");
    m_home.execSql("INSERT INTO operation_documents (operation_id, number) VALUES (1, '118')");
    m_home.execSql("INSERT INTO accounts (name, currency_code) VALUES ('Карта', 'RUB')");
    Invoice paid = invoice(1, QDate(2026, 6, 1));
    paid.id = await(db().addInvoice(paid));
    await(db().markInvoicePaid(paymentOf(paid, QDate(2026, 6, 3))));
    // Joins the row counts of the tables into one string such as 3|5|2, so a single comparison
    // before and after the upgrade covers them together.
    const QString counts = QStringLiteral(
        "SELECT (SELECT count(*) FROM projects) || '|' || (SELECT count(*) FROM categories) || '|' || "
        "(SELECT count(*) FROM currencies) || '|' || (SELECT count(*) FROM accounts) || '|' || "
        "(SELECT count(*) FROM operations) || '|' || (SELECT count(*) FROM recurring_operations) || '|' || "
        "(SELECT count(*) FROM app_settings) || '|' || (SELECT count(*) FROM operation_rates) || '|' || "
        "(SELECT count(*) FROM operation_documents) || '|' || (SELECT count(*) FROM clients) || '|' || "
        "(SELECT count(*) FROM invoices) || '|' || (SELECT count(*) FROM invoice_lines) || '|' || "
        "(SELECT count(*) FROM operation_clients) WHERE ? > 0");
    const QString version = QStringLiteral("SELECT ? || (SELECT user_version FROM pragma_user_version)");
    const QString before = m_home.rowText(counts, 1);
    // An empty table can't show a loss, so a zero between two bars stops the test here.
    QVERIFY(!before.contains(QLatin1String("|0|")));
    // The upgrade runs when the file is opened. Without closing first, the changed version number
    // would go unnoticed by the open database.
    await(db().closeDatabase());
    // Only the number goes back; operation_clients stays with its row. The step to version 8 must
    // therefore accept a table that already exists and keep what is in it.
    m_home.execSql("PRAGMA user_version = 7");
    QCOMPARE(await(db().getInvoices()).size(), 1); // opens and upgrades the file
    QCOMPARE(m_home.rowText(counts, 1), before);
    QCOMPARE(m_home.rowText(version, 0), QStringLiteral("08"));

    await(db().closeDatabase());
    m_home.execSql("DROP TABLE operation_clients");
    // The lines go before the invoices they refer to.
    m_home.execSql("DROP TABLE invoice_lines");
    m_home.execSql("DROP TABLE invoices");
    m_home.execSql("PRAGMA user_version = 6");
    // This call reopens the file, so the upgrade from 6 must have created the invoice tables
    // before the insert runs.
    await(db().addInvoice(invoice(1, QDate(2026, 6, 1))));
    QCOMPARE(m_home.rowText(version, 0), QStringLiteral("08"));
    QCOMPARE(await(db().getInvoices()).size(), 1);
    // The yearly uniqueness holds in the tables the upgrade made as well: 1 June and 1 July share
    // the year 2026.
    QCOMPARE(failureOf(db().addInvoice(invoice(1, QDate(2026, 7, 1)))),
             QStringLiteral("Счёт № 1 за 2026 год уже есть"));
}

// QCoreApplication is enough, as nothing here opens a window. The moc include below is needed
// because the Q_OBJECT class is declared in a source file, not a header.
BREVINK_TEST_MAIN(InvoiceDataTest, QCoreApplication)
#include "tst_invoice_data.moc"
