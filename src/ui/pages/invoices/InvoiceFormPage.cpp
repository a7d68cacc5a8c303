/*
 * Creates or edits an invoice, with m_invoice telling the two apart: empty means a new one, which
 * gets a proposed number and is added, while a set one is updated. The dates live in members
 * changed through _setDate() and _setDueDate(), the rest stays in the widgets, and _typed()
 * gathers both into the Invoice that is checked and written. Clients and the proposed number
 * arrive asynchronously, after the form is already on screen. Their handlers therefore take care
 * neither to overwrite what the user typed nor to make an untouched form look edited.
 */
#include "InvoiceFormPage.h"

#include "InvoiceLinesEditor.h"
#include "async/FutureChain.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "models/OperationRules.h"
#include "pages/clients/ClientFormPage.h"
#include "pages/settings/OwnDetailsPage.h"
#include "theme/Icons.h"
#include "widgets/Buttons.h"
#include "widgets/ComboChoice.h"
#include "widgets/DatePickerDialog.h"
#include "widgets/DropDownField.h"
#include "widgets/Notices.h"
#include "widgets/PageStack.h"
#include "widgets/TextField.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>

namespace {
QString dayText(QDate date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}
} // namespace

InvoiceFormPage::InvoiceFormPage(const std::optional<Invoice>& invoice, QWidget* parent)
    : FormPage(invoice ? QStringLiteral("Счёт № %1").arg(invoice->number) : QStringLiteral("Новый счёт"), parent),
      m_invoice(invoice), m_date(invoice ? invoice->date : Clock::now().date()),
      m_dueDate(invoice ? invoice->dueDate : std::nullopt)
{
    setObjectName(QStringLiteral("invoiceFormPage"));
    setMaxContentWidth(AppPage::maxContentWidth); // the lines need the room of a list
    m_number = addTextField(QStringLiteral("number"), QStringLiteral("Номер счёта"));
    m_number->edit()->setValidator(new QIntValidator(1, Invoice::maxNumber, m_number));
    m_number->setFieldWidth(160);
    if (invoice)
        m_number->setText(QString::number(invoice->number));
    // textEdited is emitted for typing but not for setText(), so the number filled in by
    // _proposeNumber() does not count as the user's own.
    connect(m_number->edit(), &QLineEdit::textEdited, this, [this] { m_numberTyped = true; });

    m_dateButton = dayButton(QStringLiteral("dateButton"), Icons::calendarToday, [this] { _pickDate(); });
    auto* date = new QWidget;
    auto* dateRow = new QHBoxLayout(date);
    dateRow->setContentsMargins(0, 0, 0, 0);
    dateRow->addWidget(m_dateButton);
    dateRow->addStretch(1);
    addChild(date);

    m_client = new DropDownField(QStringLiteral("client"), QStringLiteral("Контрагент"));
    addChild(m_client);
    QPushButton* newClient = Buttons::text(QStringLiteral("Новый контрагент"), Icons::add);
    newClient->setObjectName(QStringLiteral("newClientButton"));
    connect(newClient, &QPushButton::clicked, this, &InvoiceFormPage::_addClient);
    auto* clientLine = new QWidget;
    auto* clientRow = new QHBoxLayout(clientLine);
    clientRow->setContentsMargins(0, 0, 0, 0);
    // The supplier's side of the invoice is "Мои реквизиты", reached from here too.
    QPushButton* ownDetails = Buttons::text(QStringLiteral("Мои реквизиты"), Icons::person);
    ownDetails->setObjectName(QStringLiteral("ownDetailsButton"));
    connect(ownDetails, &QPushButton::clicked, this, [this] { PageStack::open(this, new OwnDetailsPage); });
    clientRow->addWidget(newClient);
    clientRow->addWidget(ownDetails);
    clientRow->addStretch(1);
    addChild(clientLine);

    auto* due = new QWidget;
    auto* dueRow = new QHBoxLayout(due);
    dueRow->setContentsMargins(0, 0, 0, 0);
    m_dueButton = dayButton(QStringLiteral("dueDateButton"), Icons::eventAvailable, [this] { _pickDueDate(); });
    m_noDueButton = Buttons::text(QStringLiteral("Без срока"));
    m_noDueButton->setObjectName(QStringLiteral("noDueDateButton"));
    connect(m_noDueButton, &QPushButton::clicked, this, [this] { _setDueDate(std::nullopt); });
    dueRow->addWidget(m_dueButton);
    dueRow->addWidget(m_noDueButton);
    dueRow->addStretch(1);
    addChild(due);

    m_lines = new InvoiceLinesEditor(QStringLiteral("Строки счёта"), invoice ? invoice->lines : QList<InvoiceLine>{});
    addChild(m_lines);
    // These calls put the first texts on the date buttons, so the buttons must exist by now. The
    // date is compared with itself here, so no number is requested; for a new invoice that is done
    // once, below.
    _setDate(m_date);
    _setDueDate(m_dueDate);
    addSaveButton();
    _loadClients(invoice ? std::optional(invoice->clientId) : std::nullopt, true);
    if (!invoice)
        _proposeNumber();
    // A new invoice gets its number proposed, so typing starts at the client; an existing one
    // starts at its number.
    setInitialFocus(invoice ? static_cast<QWidget*>(m_number->edit()) : m_client->comboBox());
}

InvoiceFormPage::~InvoiceFormPage() = default;

// `select` is the id to choose once the list is filled, or nothing for a new invoice. `initial` is
// true only for the load made by the constructor.
void InvoiceFormPage::_loadClients(std::optional<qint64> select, bool initial)
{
    // The form counts as unchanged once its first list is filled.
    deliver(
        this, AppDatabase::instance().getClients(),
        [this, select, initial](const QList<Client>& clients) {
            // This is asked before the list is touched, because refilling it may itself count as a
            // change. If the user has already edited something, the form stays marked as changed.
            // A reload after adding a client passes initial = false, so the newly chosen client
            // remains an unsaved change.
            const bool wasFilled = initial && !hasUnsavedChanges();
            QComboBox* combo = m_client->comboBox();
            combo->clear();
            for (const Client& client : clients)
                combo->addItem(client.name, client.id);
            ComboChoice::select(combo, select ? QVariant(*select) : QVariant());
            if (wasFilled)
                _markFilled();
        },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось загрузить контрагентов: "), failure);
        });
}

void InvoiceFormPage::_proposeNumber()
{
    // The next free number of the date's year, until the user types one.
    deliver(this, AppDatabase::instance().getNextInvoiceNumber(m_date.year()), [this](int number) {
        // The check is made when the answer arrives and not when it is requested, since the user
        // may type a number while the query runs.
        if (m_numberTyped)
            return;
        const bool wasFilled = !hasUnsavedChanges();
        m_number->setText(QString::number(number));
        if (wasFilled)
            _markFilled();
    });
}

// The new client's id is not handed back by the page, so it is found as the highest id in the
// list, which relies on ids growing with each client added. _loadClients() then reads the list
// again to refill the box and select that id. Leaving the client form without saving changes
// nothing here.
void InvoiceFormPage::_addClient()
{
    PageStack::open(this, new ClientFormPage(std::nullopt), [this](bool saved) {
        if (!saved)
            return;
        // The client just added is the newest one.
        deliver(this, AppDatabase::instance().getClients(), [this](const QList<Client>& clients) {
            qint64 newest = 0;
            for (const Client& client : clients)
                newest = std::max(newest, client.id);
            _loadClients(newest, false);
        });
    });
}

void InvoiceFormPage::_pickDate()
{
    DatePickerDialog::pick(this, QDate(OperationRules::firstYear, 1, 1), QDate(OperationRules::lastYear, 12, 31),
                           m_date, [this](QDate date) { _setDate(date); });
}

// Days before the invoice's date are not offered. Without a due date the picker opens ten days
// after the invoice's date: 15.03 for an invoice of 05.03.
void InvoiceFormPage::_pickDueDate()
{
    DatePickerDialog::pick(this, m_date, QDate(OperationRules::lastYear, 12, 31),
                           m_dueDate.value_or(m_date.addDays(10)), [this](QDate date) { _setDueDate(date); });
}

// The years are compared before m_date is overwritten, and _proposeNumber() reads the new m_date,
// so this order matters. Moving a new invoice from 30.12.2024 to 09.01.2025 asks for the next
// number of 2025; an existing invoice keeps its number. The due date is not moved along, so it can
// end up before the date, which _validate() catches through problem().
void InvoiceFormPage::_setDate(QDate date)
{
    const bool otherYear = date.year() != m_date.year();
    m_date = date;
    m_dateButton->setText(QStringLiteral("Дата счёта: ") + dayText(date));
    if (otherYear && !m_invoice)
        _proposeNumber();
}

// No value means an invoice without a due date; the button that clears it is then hidden, as there
// is nothing to clear.
void InvoiceFormPage::_setDueDate(std::optional<QDate> date)
{
    m_dueDate = date;
    m_dueButton->setText(date ? QStringLiteral("Оплатить до: ") + dayText(*date)
                              : QStringLiteral("Срок оплаты: не указан"));
    m_noDueButton->setVisible(date.has_value());
}

// Starting from the stored invoice keeps the fields this form does not show. An empty number and
// an unselected client both come out as 0, which _validate() treats as missing.
Invoice InvoiceFormPage::_typed() const
{
    Invoice invoice = m_invoice.value_or(Invoice());
    invoice.number = m_number->text().toInt();
    invoice.date = m_date;
    invoice.dueDate = m_dueDate;
    invoice.clientId = m_client->comboBox()->currentData().toLongLong();
    invoice.lines = m_lines->lines();
    return invoice;
}

// Each field is checked even after an earlier one failed, so all their messages appear at once;
// that is why `valid` stands on the right of each &&. The check of the invoice as a whole comes
// last and only for valid fields. It shows its message under the lines, where m_lines->validate()
// would clear it if called afterwards.
bool InvoiceFormPage::_validate()
{
    const Invoice invoice = _typed();
    bool valid = require(m_number, invoice.number >= 1 && invoice.number <= Invoice::maxNumber,
                         QStringLiteral("Номер счёта — целое число от 1 до 999 999"));
    const bool client = invoice.clientId > 0;
    m_client->setError(client ? QString() : QStringLiteral("Выберите контрагента"));
    valid = client && valid;
    valid = m_lines->validate() && valid;
    if (valid) {
        // What the fields cannot show: the due date before the date, too many lines, a total too large.
        if (const std::optional<QString> problem = invoice.problem()) {
            m_lines->setError(*problem);
            return false;
        }
    }
    return valid;
}

// The database calls yield a number each, an int for an update and a qint64 for an insert. The
// empty continuations drop it to give the QFuture<void> the form expects.
QFuture<void> InvoiceFormPage::_write()
{
    AppDatabase& db = AppDatabase::instance();
    const Invoice invoice = _typed();
    if (m_invoice)
        return FutureChain::chain(db.updateInvoice(invoice), [](int) {});
    return FutureChain::chain(db.addInvoice(invoice), [](qint64) {});
}

QString InvoiceFormPage::_savedNotice() const
{
    return QStringLiteral("Счёт № %1 сохранён").arg(m_number->text());
}
