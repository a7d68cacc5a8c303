/*
 * Drives the invoice screens inside a live application window and checks the outcome in the
 * widgets, in the database and in the exported PDF and Excel files. Before each test the home is
 * reset, the clock is fixed and one client is stored; the tests then seed invoices through the
 * data layer or type them into the form. Pages are taken from the top of the window's page stack
 * and widgets are found by object name, so those names and the Russian texts are part of what is
 * tested. Results that may arrive after the click are polled with the QTRY macros, and plain
 * compares then read the settled state. An invoice stored while the list is open needs a _reload()
 * before the list is checked for it.
 */
#include "AppWindow.h"
#include "Await.h"
#include "PdfText.h"
#include "SampleSupplier.h"
#include "TestMain.h"
#include "XlsxReader.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "pages/invoices/ActFormPage.h"
#include "pages/invoices/InvoiceDocumentExport.h"
#include "pages/invoices/InvoiceFormPage.h"
#include "pages/invoices/InvoiceLinesEditor.h"
#include "pages/invoices/InvoiceListModel.h"
#include "pages/invoices/InvoiceListView.h"
#include "pages/invoices/InvoicePaymentPage.h"
#include "pages/invoices/InvoicesPage.h"
#include "shell/AppShell.h"
#include "widgets/CardListView.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/FileDialog.h"
#include "widgets/ListCardPainter.h"
#include "widgets/Notice.h"
#include "widgets/NoticeHost.h"
#include "widgets/PageStack.h"
#include "widgets/RowCard.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

// The invoices pages as a user meets them: the list with its filters, the editor with its lines,
// the payment booked from the list, the PDF and the act, and the list in Excel.
class InvoicePagesTest : public QObject
{
    Q_OBJECT

public:
    explicit InvoicePagesTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;
    // Owned here and rebuilt for each test: init() opens it after the client is stored, and
    // cleanup() destroys it before the clock is reset.
    std::unique_ptr<BrevinkApp> m_window;
    // Set by init() to the id of the stored client; invoice() puts it on each invoice it makes, so
    // init() has to run first.
    qint64 m_client = 0;

    static AppDatabase& db() { return AppDatabase::instance(); }

    // Gives the page on top of the stack, or null when it is of another type, so a QVERIFY on the
    // result also proves that navigation landed on the right page. It looks once and does not
    // wait.
    template <typename Page = AppPage> Page* top()
    {
        return qobject_cast<Page*>(m_window->pageStack()->currentWidget());
    }

    // Reaches the list by way of the section's tile, matched by its visible title. The result is
    // null if no tile bears that title or the click opened something else.
    InvoicesPage* openList()
    {
        m_window->shell()->select(5);
        auto* hub = qobject_cast<AppPage*>(m_window->shell()->currentPage());
        for (RowCard* tile : hub->findChildren<RowCard*>()) {
            if (tile->titleLabel()->text() == QStringLiteral("Счета на оплату"))
                QTest::mouseClick(tile, Qt::LeftButton);
        }
        return top<InvoicesPage>();
    }

    // Replaces the whole text through key events: select all, Backspace, then one event per
    // character. Without the selection the new text would join what the field already holds, such
    // as the proposed number. Key events also count as user edits, which setText() would not.
    static void type(QLineEdit* line, const QString& text)
    {
        line->setFocus();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        for (const QChar ch : text) // keyClicks takes Latin-1 only; Cyrillic goes in as key text
            QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    // Each invoice line repeats the same object names, so index picks the line, counted from 0:
    // index 1 of "linePrice" is the price in the second line. Null is returned when there are
    // fewer fields than that.
    static QLineEdit* lineEdit(QWidget* in, const QString& name, int index = 0)
    {
        const QList<QLineEdit*> edits = in->findChildren<QLineEdit*>(name);
        return index < edits.size() ? edits[index] : nullptr;
    }

    // Reads the content handed to the card painter, as the rows are painted and have no child
    // labels to look up. Wait for the row count before asking for a row.
    static QString cardText(const InvoiceListModel* model, int row, bool subtitle = false)
    {
        const auto content = model->index(row).data(CardListView::ContentRole).value<ListCardPainter::Content>();
        return subtitle ? content.subtitle : content.title;
    }

    // Stores an invoice past the form, with a single line of quantity 1, so its total equals
    // price. Without a due date it stays "issued" however old it is. The returned copy carries the
    // id from the database, which pay() and the list's signals need.
    Invoice invoice(int number, QDate date, double price, std::optional<QDate> due = std::nullopt) const
    {
        Invoice made;
        made.number = number;
        made.date = date;
        made.dueDate = due;
        made.clientId = m_client;
        made.lines = {{QStringLiteral("Разработка"), 1, QStringLiteral("усл. ед."), price}};
        made.id = await(db().addInvoice(made));
        return made;
    }

    // Books the invoice's payment to the first project and income category.
    static void pay(const Invoice& invoice, QDate date)
    {
        InvoicePayment payment;
        payment.invoiceId = invoice.id;
        payment.date = date;
        // first() needs a list that is not empty, so the freshly reset database must already hold
        // a project and an income category.
        payment.projectId = await(db().getProjects()).first().id;
        payment.categoryId = await(db().getCategories(OperationKind::Income)).first().id;
        await(db().markInvoicePaid(payment));
    }

    void fillOwnDetails()
    {
        await(db().saveOwnDetails(sampleSupplier()));
        // The settings are read first and changed in one field, so the rest of the year's values
        // are saved back as they were. 2026 is the year in which the callers date their invoices.
        TaxSettings settings = await(db().getTaxSettings(2026));
        settings.regime = TaxRegime::Usn6;
        await(db().saveTaxSettings(settings));
    }

    // An empty text stands for "no notice", which lets the QTRY macros poll this until the
    // expected notice appears.
    QString currentNotice() const
    {
        Notice* notice = NoticeHost::of(m_window.get())->currentNotice();
        return notice ? notice->text() : QString();
    }

private Q_SLOTS:
    void init()
    {
        // The order matters: the reset comes before anything is stored, and both the clock and the
        // client are in place before the window opens and its pages read them.
        TestHome::reset();
        // Overdue or not depends on today. With this date an invoice due on 15.12.2026 is overdue,
        // and one due on 14.01.2027 is still open.
        Clock::setNowForTesting(QDateTime(QDate(2027, 1, 4), QTime(12, 0)));
        Client client;
        client.name = QStringLiteral("ООО «Ромашка»");
        client.inn = QStringLiteral("7707083893");
        m_client = await(db().addClient(client));
        m_window = openAppWindow();
    }
    void cleanup()
    {
        // The window goes first, so that nothing in it can see the real time while it is being
        // torn down.
        m_window.reset();
        Clock::resetForTesting();
    }

    void editorMakesAnInvoice();
    void editorRefusesWhatCannotBeStored();
    void filtersByYearAndStatus();
    void paymentFromTheListAndItsDeletion();
    void pdfNamesMissingDetailsThenSaves();
    void actFromTheInvoice();
    void listGoesToExcel();
    void homeShowsTheUnpaidOnes();
};

void InvoicePagesTest::editorMakesAnInvoice()
{
    InvoicesPage* page = openList();
    QVERIFY(page);
    // The empty state shows that the list has finished loading and found no invoices, which is why
    // the form should propose number 1.
    QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("emptyState")));
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("addButton")), Qt::LeftButton);
    auto* form = top<InvoiceFormPage>();
    QVERIFY(form);
    QTRY_COMPARE(form->findChild<QLineEdit*>(QStringLiteral("numberEdit"))->text(), QStringLiteral("1"));
    auto* client = form->findChild<QComboBox*>(QStringLiteral("clientCombo"));
    QTRY_COMPARE(client->count(), 1);
    QVERIFY(!form->hasUnsavedChanges()); // the proposed number and the list are not the user's changes
    client->setCurrentIndex(0);
    // Tab goes from the due date to the first line.
    form->findChild<QWidget*>(QStringLiteral("dueDateButton"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), lineEdit(form, QStringLiteral("lineDescription")));
    type(lineEdit(form, QStringLiteral("lineDescription")), QStringLiteral("Консультация"));
    type(lineEdit(form, QStringLiteral("lineQuantity")), QStringLiteral("1,5"));
    type(lineEdit(form, QStringLiteral("linePrice")), QStringLiteral("20 000"));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("addLineButton")), Qt::LeftButton);
    // Adding a line also moves the focus to the new line's description, so typing can go on
    // without the mouse.
    QCOMPARE(form->linesEditor()->lineCount(), 2);
    QCOMPARE(QApplication::focusWidget(), lineEdit(form, QStringLiteral("lineDescription"), 1));
    // Tab goes through each line in its order, the added one before "Добавить строку".
    QTRY_VERIFY(lineEdit(form, QStringLiteral("lineDescription"), 1)->isVisible());
    lineEdit(form, QStringLiteral("lineDescription"))->setFocus();
    QStringList order;
    // Eleven steps from the first description: four more stops in line one, five in line two, then
    // the add button and the save button.
    for (int i = 0; i < 11; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        // The unit field keeps the focus in an inner line edit, so its parent's name is recorded
        // instead; other controls are recorded by their own name.
        order << (qobject_cast<QLineEdit*>(focused) &&
                          focused->parentWidget()->objectName() == QLatin1String("lineUnit")
                      ? QStringLiteral("lineUnit")
                      : focused->objectName());
    }
    QCOMPARE(order,
             (QStringList{"lineQuantity", "lineUnit", "linePrice", "removeLineButton", "lineDescription",
                          "lineQuantity", "lineUnit", "linePrice", "removeLineButton", "addLineButton", "saveButton"}));
    type(lineEdit(form, QStringLiteral("lineDescription"), 1), QStringLiteral("Хостинг"));
    type(lineEdit(form, QStringLiteral("linePrice"), 1), QStringLiteral("1021,01"));
    // 1,5 × 20 000 = 30 000, and the second line, whose quantity is left at its default of 1, adds
    // 1 021,01. That makes 31 021,01 ₽, stored below as 3102101 kopecks. The decimal comma and the
    // space between thousands are both accepted as typed.
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("invoiceTotal"))->text(),
             QStringLiteral("Итого: 31\u00A0021,01 ₽"));
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("invoiceTotalInWords"))->text(),
             QStringLiteral("Тридцать одна тысяча двадцать один рубль 01 копейка. Без НДС"));
    // Sets the date directly, without opening the calendar behind the button.
    form->_setDueDate(QDate(2027, 1, 14));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    QTRY_COMPARE(top(), static_cast<AppPage*>(page));
    QTRY_COMPARE(page->model()->rowCount(), 1);
    QCOMPARE(cardText(page->model(), 0), QStringLiteral("Счёт № 1 от 04.01.2027"));
    QCOMPARE(cardText(page->model(), 0, true), QStringLiteral("Выставлен, оплатить до 14.01.2027 · ООО «Ромашка»"));
    // Read from the database and not from the page, so this checks what was really saved.
    const Invoice stored = await(db().getInvoices()).first();
    QCOMPARE(stored.lines.size(), 2);
    QCOMPARE(stored.lines[0].quantity, 1.5);
    QCOMPARE(stored.totalKopecks(), 3102101);
    QCOMPARE(stored.dueDate, std::optional(QDate(2027, 1, 14)));

    // Opened again, it shows what was stored and starts unchanged.
    emit page->findChild<InvoiceListView*>()->editRequested(stored.id);
    auto* again = top<InvoiceFormPage>();
    QVERIFY(again);
    QCOMPARE(again->title(), QStringLiteral("Счёт № 1"));
    // The combo may be filled after the page opens. Waiting for the client's name first means the
    // unsaved-changes check below covers the form once filled, when loading could have been
    // mistaken for an edit.
    QTRY_COMPARE(again->findChild<QComboBox*>(QStringLiteral("clientCombo"))->currentText(),
                 QStringLiteral("ООО «Ромашка»"));
    QCOMPARE(again->linesEditor()->lineCount(), 2);
    QVERIFY(!again->hasUnsavedChanges());
    // The supplier's details are one click away.
    QTest::mouseClick(again->findChild<QPushButton*>(QStringLiteral("ownDetailsButton")), Qt::LeftButton);
    QTRY_COMPARE(top()->title(), QStringLiteral("Мои реквизиты"));
}

void InvoicePagesTest::editorRefusesWhatCannotBeStored()
{
    InvoicesPage* page = openList();
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("addButton")), Qt::LeftButton);
    auto* form = top<InvoiceFormPage>();
    QTRY_COMPARE(form->findChild<QComboBox*>(QStringLiteral("clientCombo"))->count(), 1);
    // Only the price is typed, so the client and the description are both missing and a single
    // save has to report both.
    type(lineEdit(form, QStringLiteral("linePrice")), QStringLiteral("100"));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("clientMessage"))->text(), QStringLiteral("Выберите контрагента"));
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("linesMessage"))->text(),
             QStringLiteral("Строка 1: введите, что сделано или продано"));
    form->findChild<QComboBox*>(QStringLiteral("clientCombo"))->setCurrentIndex(0);
    type(lineEdit(form, QStringLiteral("lineDescription")), QStringLiteral("Работа"));
    // Zero is the edge of the allowed range: the quantity must be greater than it.
    type(lineEdit(form, QStringLiteral("lineQuantity")), QStringLiteral("0"));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("linesMessage"))->text(),
             QStringLiteral("Строка 1: количество должно быть больше нуля и не больше миллиона"));
    // A number taken in the year: the data layer's refusal keeps the form and its input.
    invoice(1, QDate(2027, 1, 2), 500);
    type(lineEdit(form, QStringLiteral("lineQuantity")), QStringLiteral("2"));
    // The number is typed even if the form already shows 1, so the clash with the invoice stored
    // above does not depend on what was proposed.
    type(form->findChild<QLineEdit*>(QStringLiteral("numberEdit")), QStringLiteral("1"));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    QTRY_COMPARE(currentNotice(), QStringLiteral("Не удалось сохранить: Счёт № 1 за 2027 год уже есть"));
    QCOMPARE(top(), static_cast<AppPage*>(form));
    QVERIFY(form->hasUnsavedChanges());
}

void InvoicePagesTest::filtersByYearAndStatus()
{
    // Number 1 is used here and again for 2027 below: numbers have to be unique within a year, not
    // across years.
    invoice(1, QDate(2026, 11, 1), 1000, QDate(2026, 11, 10)); // overdue
    const Invoice paid = invoice(2, QDate(2026, 12, 1), 2000);
    invoice(1, QDate(2027, 1, 3), 4000, QDate(2027, 1, 20)); // issued
    pay(paid, QDate(2026, 12, 5));

    InvoicesPage* page = openList();
    InvoiceListModel* model = page->model();
    QTRY_COMPARE(model->rowCount(), 3);
    auto* summary = page->findChild<QLabel*>(QStringLiteral("invoiceSummary"));
    // 1000 + 2000 + 4000 = 7000. The rows run from the newest date to the oldest, so row 1 is the
    // paid invoice of December and row 2 the overdue one of November.
    QCOMPARE(summary->text(), QStringLiteral("3 счёта на 7\u00A0000,00 ₽"));
    QCOMPARE(cardText(model, 1, true), QStringLiteral("Оплачен 05.12.2026 · ООО «Ромашка»"));
    QCOMPARE(cardText(model, 2, true), QStringLiteral("Просрочен · ООО «Ромашка»"));
    auto* year = page->findChild<QComboBox*>(QStringLiteral("invoiceYearCombo"));
    QCOMPARE(year->count(), 3); // all years, 2027, 2026
    year->setCurrentIndex(year->findData(2026));
    // setCurrentIndex() does not emit activated(), which Qt sends only for a user's choice, so the
    // signal is sent by hand to make the page filter.
    emit year->activated(year->currentIndex());
    QCOMPARE(model->rowCount(), 2);
    struct Case
    {
        const char* button;
        int rows;
        const char* summary;
    };
    // The year filter stays on 2026 throughout, so "issued" finds nothing: the one issued invoice
    // is from 2027. A null summary means that only the row count is checked.
    for (const Case& each : {Case{"overdueStatus", 1, "1 счёт на 1\u00A0000,00 ₽"},
                             Case{"paidStatus", 1, "1 счёт на 2\u00A0000,00 ₽"},
                             Case{"issuedStatus", 0, "0 счетов на 0,00 ₽"}, Case{"allStatus", 2, nullptr}}) {
        QTest::mouseClick(page->findChild<QPushButton*>(QString::fromLatin1(each.button)), Qt::LeftButton);
        QCOMPARE(model->rowCount(), each.rows);
        if (each.summary)
            QCOMPARE(summary->text(), QString::fromUtf8(each.summary));
    }
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("issuedStatus")), Qt::LeftButton);
    QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("emptyState")));
    // A reload keeps the chosen year.
    page->_reload();
    QTRY_COMPARE(year->currentData(), QVariant(2026));
}

void InvoicePagesTest::paymentFromTheListAndItsDeletion()
{
    const Invoice made = invoice(7, QDate(2026, 12, 17), 150000);
    InvoicesPage* page = openList();
    QTRY_COMPARE(page->model()->rowCount(), 1);
    // The rows are not widgets, so the view's own signal is sent with the invoice's id, as if the
    // user had chosen the action on the card.
    emit page->findChild<InvoiceListView*>()->paymentRequested(made.id);
    auto* form = top<InvoicePaymentPage>();
    QVERIFY(form);
    QTRY_VERIFY(form->findChild<QComboBox*>(QStringLiteral("projectCombo"))->count() > 0);
    form->findChild<QComboBox*>(QStringLiteral("projectCombo"))->setCurrentIndex(0);
    form->findChild<QComboBox*>(QStringLiteral("categoryCombo"))->setCurrentIndex(0);
    // A day other than the fixed today, so the date on the card proves that the chosen one was
    // stored.
    form->_setDate(QDate(2026, 12, 20));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    QTRY_COMPARE(top(), static_cast<AppPage*>(page));
    QTRY_COMPARE(cardText(page->model(), 0, true), QStringLiteral("Оплачен 20.12.2026 · ООО «Ромашка»"));
    QCOMPARE(currentNotice(), QStringLiteral("Оплата счёта № 7 записана как доход"));
    const Invoice paid = await(db().getInvoices()).first();
    // A paid invoice keeps the id of its income operation. The deletion at the end of this test
    // dereferences it, so it must be set.
    QVERIFY(paid.paymentOperationId);

    // The next payment of the client starts where this one went.
    const Invoice next = invoice(8, QDate(2026, 12, 18), 100);
    page->_reload();
    QTRY_COMPARE(page->model()->rowCount(), 2);
    emit page->findChild<InvoiceListView*>()->paymentRequested(next.id);
    auto* second = top<InvoicePaymentPage>();
    // An index of -1 means nothing is chosen yet, so this waits until the page has filled in the
    // category; 0 is the one picked for invoice 7.
    QTRY_VERIFY(second->findChild<QComboBox*>(QStringLiteral("categoryCombo"))->currentIndex() >= 0);
    QCOMPARE(second->findChild<QComboBox*>(QStringLiteral("categoryCombo"))->currentIndex(), 0);
    // Filled-in values do not count as the user's changes, so the page can close below without a
    // question.
    QVERIFY(!second->hasUnsavedChanges());
    second->requestClose();
    QTRY_COMPARE(top(), static_cast<AppPage*>(page));

    // Deleting the income in the ledger unpays the invoice.
    await(db().deleteOperation(*paid.paymentOperationId));
    page->_reload();
    // Invoice 7 is now in row 1, because invoice 8 has the later date and comes first.
    QTRY_COMPARE(cardText(page->model(), 1, true), QStringLiteral("Выставлен · ООО «Ромашка»"));
}

void InvoicePagesTest::pdfNamesMissingDetailsThenSaves()
{
    const Invoice made = invoice(3, QDate(2026, 12, 17), 150000);
    InvoicesPage* page = openList();
    QTRY_COMPARE(page->model()->rowCount(), 1);
    // Without the bank's details and the regime the invoice is not made; "Заполнить" opens them.
    ConfirmDialog::setNextAnswerForTesting(true);
    emit page->findChild<InvoiceListView*>()->pdfRequested(made.id);
    QTRY_COMPARE(top()->title(), QStringLiteral("Мои реквизиты"));
    top()->requestClose();
    QTRY_COMPARE(top(), static_cast<AppPage*>(page));

    fillOwnDetails();
    // The directory and the PDF in it are deleted when this goes out of scope, so the file has to
    // be read before the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("счёт.pdf"));
    // The answer must be set before the request, because the request is what asks for a path.
    FileDialog::setNextAnswerForTesting(path);
    emit page->findChild<InvoiceListView*>()->pdfRequested(made.id);
    QTRY_VERIFY(currentNotice().startsWith(QStringLiteral("Счёт сохранён: ")));
    QVERIFY(QFileInfo(path).size() > 0);
    // Reading the text needs external tools. The checks above run without them; those below are
    // skipped where the tools are absent.
    SKIP_WITHOUT_PDF_TOOLS();
    // simplified() turns line breaks and runs of spaces into single spaces, so a phrase wrapped in
    // the PDF still matches.
    const QString text = PdfText::text(path).simplified();
    QVERIFY(text.contains(QStringLiteral("Счёт на оплату № 3 от 17 декабря 2026 г.")));
    QVERIFY(text.contains(QStringLiteral("Сто пятьдесят тысяч рублей 00 копеек")));
}

void InvoicePagesTest::actFromTheInvoice()
{
    fillOwnDetails();
    Invoice made;
    made.number = 4;
    made.date = QDate(2026, 12, 17);
    made.clientId = m_client;
    // The totals are 30 000 and 2 × 2 500 = 5 000. Once the first line is removed, the act must
    // come to five thousand, which the amount in words confirms.
    made.lines = {{QStringLiteral("Вёрстка"), 1, QStringLiteral("усл. ед."), 30000},
                  {QStringLiteral("Поддержка"), 2, QStringLiteral("ч"), 2500}};
    made.id = await(db().addInvoice(made));
    InvoicesPage* page = openList();
    QTRY_COMPARE(page->model()->rowCount(), 1);
    emit page->findChild<InvoiceListView*>()->actRequested(made.id);
    auto* form = top<ActFormPage>();
    QVERIFY(form);
    QCOMPARE(form->linesEditor()->lineCount(), 2);
    // The act takes today's date from the fixed clock, not the invoice's 17.12.2026, while its
    // number follows the invoice.
    QCOMPARE(form->act().date, QDate(2027, 1, 4));
    QTest::mouseClick(form->findChildren<QToolButton*>(QStringLiteral("removeLineButton")).first(), Qt::LeftButton);
    QTRY_COMPARE(form->linesEditor()->lineCount(), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("акт.pdf"));
    FileDialog::setNextAnswerForTesting(path);
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    QTRY_VERIFY(currentNotice().startsWith(QStringLiteral("Акт сохранён: ")));
    QCOMPARE(top(), static_cast<AppPage*>(form)); // the act is made, the form stays for a print
    SKIP_WITHOUT_PDF_TOOLS();
    const QString text = PdfText::text(path).simplified();
    QVERIFY(text.contains(QStringLiteral("Акт № 4 от 4 января 2027 г.")));
    QVERIFY(text.contains(QStringLiteral("Поддержка")));
    QVERIFY(!text.contains(QStringLiteral("Вёрстка")));
    QVERIFY(text.contains(QStringLiteral("Пять тысяч рублей 00 копеек")));
}

void InvoicePagesTest::listGoesToExcel()
{
    invoice(1, QDate(2026, 11, 1), 1000.5, QDate(2026, 11, 10));
    invoice(2, QDate(2027, 1, 2), 200);
    InvoicesPage* page = openList();
    QTRY_COMPARE(page->model()->rowCount(), 2);
    auto* year = page->findChild<QComboBox*>(QStringLiteral("invoiceYearCombo"));
    year->setCurrentIndex(year->findData(2026));
    emit year->activated(year->currentIndex());
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("exportInvoicesButton")), Qt::LeftButton);
    QTRY_VERIFY(currentNotice().startsWith(QStringLiteral("Счета сохранены в Excel")));
    const QDir exports(QDir(m_home.documentsPath()).filePath(QStringLiteral("exports")));
    // The rest of the name is left open by the pattern. Exactly one match shows that a single
    // click wrote a single file.
    const QStringList files = exports.entryList({QStringLiteral("invoices-*.xlsx")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    const XlsxReader book(exports.filePath(files.first()));
    QVERIFY2(book.error().isEmpty(), qPrintable(book.error()));
    // Cells are looked up by address. Row 1 holds the headings, row 2 the one invoice of 2026, and
    // row 3 the total, so a 2027 invoice slipping in would push the total down.
    const QMap<QString, XlsxReader::Cell> cells = book.cells(1);
    QCOMPARE(cells.value(QStringLiteral("C1")).value, QStringLiteral("Контрагент"));
    QCOMPARE(cells.value(QStringLiteral("A2")).value, QStringLiteral("1")); // only the year shown
    QCOMPARE(cells.value(QStringLiteral("C2")).value, QStringLiteral("ООО «Ромашка»"));
    QCOMPARE(cells.value(QStringLiteral("F2")).value.toDouble(), 1000.5);
    QCOMPARE(cells.value(QStringLiteral("G2")).value, QStringLiteral("Просрочен"));
    QCOMPARE(cells.value(QStringLiteral("A3")).value, QStringLiteral("Итого"));
    // In Excel, function 109 sums the visible rows only, so the total follows when the reader
    // hides or filters rows.
    QCOMPARE(cells.value(QStringLiteral("F3")).formula, QStringLiteral("SUBTOTAL(109,F2:F2)"));
}

void InvoicePagesTest::homeShowsTheUnpaidOnes()
{
    m_window->shell()->select(0);
    auto* home = qobject_cast<AppPage*>(m_window->shell()->currentPage());
    // Waits until the home page has shown some content; otherwise the missing tile checked next
    // could just mean that nothing had loaded yet.
    QTRY_VERIFY(home->findChild<QWidget*>(QStringLiteral("balanceHero")) || home->findChild<RowCard*>());
    QVERIFY(!home->findChild<QWidget*>(QStringLiteral("unpaidInvoicesTile")));

    invoice(1, QDate(2026, 12, 1), 1000, QDate(2026, 12, 15)); // overdue on 04.01.2027
    invoice(2, QDate(2026, 12, 20), 4000.5, QDate(2027, 1, 20));
    // A large paid amount: if paid invoices were counted by mistake, the tile's sum would be
    // plainly wrong.
    const Invoice paid = invoice(3, QDate(2026, 12, 21), 99999);
    pay(paid, QDate(2026, 12, 22));
    home->_reload();
    RowCard* tile = nullptr;
    // The assignment inside the condition is deliberate: each retry looks the tile up again, and
    // the last result is kept for the checks below.
    QTRY_VERIFY((tile = qobject_cast<RowCard*>(home->findChild<QWidget*>(QStringLiteral("unpaidInvoicesTile")))));
    // 1000 + 4000,50 = 5000,50 for the two unpaid invoices. Only the first is past its due date,
    // which gives the subtitle's 1 for 1000.
    QCOMPARE(tile->titleLabel()->text(),
             QStringLiteral("Неоплаченные счета: 2 на 5\u00A0000,50 ₽"));
    QCOMPARE(tile->subtitleLabel()->text(), QStringLiteral("Просрочены: 1 на 1\u00A0000,00 ₽"));
    QTest::mouseClick(tile, Qt::LeftButton);
    QVERIFY(top<InvoicesPage>());
}

// Qt Test runs the private slots, with init() and cleanup() around each test. The .moc include
// below is needed because a class with Q_OBJECT is defined in this source file and not in a
// header.
BREVINK_TEST_MAIN(InvoicePagesTest, QApplication)
#include "tst_invoice_pages.moc"
