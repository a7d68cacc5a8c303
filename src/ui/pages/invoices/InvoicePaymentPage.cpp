/*
 * Collects what is needed to book an invoice's payment as income and hands it to the database as
 * one InvoicePayment. The constructor builds the fields empty and starts _load(), which later
 * fills the drop-downs and preselects the choices of the client's last payment. On saving,
 * _validate() checks that a project and a category are chosen, and _write() reads the ids back
 * from the data of the selected entries. The amount is shown but is not part of what is sent.
 */
#include "InvoicePaymentPage.h"

#include "async/FutureChain.h"
#include "async/JoinFutures.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "format/AppFormat.h"
#include "models/OperationRules.h"
#include "theme/Icons.h"
#include "widgets/Buttons.h"
#include "widgets/ComboChoice.h"
#include "widgets/DatePickerDialog.h"
#include "widgets/DropDownField.h"
#include "widgets/Notices.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

InvoicePaymentPage::InvoicePaymentPage(const Invoice& invoice, QWidget* parent)
    : FormPage(QStringLiteral("Отметить оплату"), parent), m_invoice(invoice), m_date(Clock::now().date())
{
    setObjectName(QStringLiteral("invoicePaymentPage"));
    auto* what = new QLabel(QStringLiteral("Счёт № %1 от %2 на %3")
                                .arg(invoice.number)
                                .arg(invoice.date.toString(QStringLiteral("dd.MM.yyyy")))
                                .arg(formatMoney(QStringLiteral("₽"), double(invoice.totalKopecks()) / 100)));
    what->setObjectName(QStringLiteral("paidInvoice"));
    what->setProperty("textRole", QStringLiteral("muted"));
    what->setWordWrap(true);
    addChild(what);
    m_dateButton = dayButton(QStringLiteral("dateButton"), Icons::calendarToday, [this] { _pickDate(); });
    addChild(m_dateButton);
    // Goes through the setter to put the initial date on the button, so the button has to exist by
    // now.
    _setDate(m_date);
    m_project = new DropDownField(QStringLiteral("project"), QStringLiteral("Проект"));
    m_category = new DropDownField(QStringLiteral("category"), QStringLiteral("Категория дохода"));
    m_account = new DropDownField(QStringLiteral("account"), QStringLiteral("Счёт, куда пришли деньги"));
    addChild(m_project);
    addChild(m_category);
    addChild(m_account);
    setSaveLabel(QStringLiteral("Записать доход"));
    addSaveButton();
    setInitialFocus(m_dateButton);
    // Comes last because the answer is put into the drop-downs created above.
    _load();
}

InvoicePaymentPage::~InvoicePaymentPage() = default;

void InvoicePaymentPage::_load()
{
    AppDatabase& db = AppDatabase::instance();
    using Parts = std::tuple<QList<Project>, QList<Category>, QList<Account>, std::optional<InvoicePayment>>;
    // The four answers are joined so that the callback sees them together: the last payment's
    // choices can be selected only once the entries they refer to have been added.
    deliver(
        this,
        joinFutures(db.getProjects(), db.getCategories(OperationKind::Income), db.getAccounts(),
                    db.getInvoicePaymentChoice(m_invoice.clientId)),
        [this](const Parts& parts) {
            const std::optional<InvoicePayment>& last = std::get<3>(parts);
            QComboBox* projects = m_project->comboBox();
            for (const Project& project : std::get<0>(parts))
                projects->addItem(project.name, project.id);
            QComboBox* categories = m_category->comboBox();
            for (const Category& category : std::get<1>(parts))
                categories->addItem(category.name, category.id);
            QComboBox* accounts = m_account->comboBox();
            // This entry carries no data. _write() relies on that: an invalid QVariant there
            // leaves accountId unset.
            accounts->addItem(QStringLiteral("Не указан"));
            for (const Account& account : std::get<2>(parts)) {
                if (account.currencyCode == QLatin1String("RUB")) // the invoice is in roubles
                    accounts->addItem(account.name, account.id);
            }
            // A client without an earlier payment leaves the drop-downs as filled; a payment
            // booked without an account leaves the account on its first entry.
            if (last) {
                ComboChoice::select(projects, last->projectId);
                ComboChoice::select(categories, last->categoryId);
                if (last->accountId)
                    ComboChoice::select(accounts, *last->accountId);
            }
            _markFilled();
        },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось загрузить проекты и категории: "), failure);
        });
}

void InvoicePaymentPage::_pickDate()
{
    // The days on offer run from the invoice's own date to 31 December of the last year the
    // operation rules name.
    DatePickerDialog::pick(this, m_invoice.date, QDate(OperationRules::lastYear, 12, 31), m_date,
                           [this](QDate date) { _setDate(date); });
}

void InvoicePaymentPage::_setDate(QDate date)
{
    m_date = date;
    m_dateButton->setText(QStringLiteral("Дата оплаты: ") + date.toString(QStringLiteral("dd.MM.yyyy")));
}

bool InvoicePaymentPage::_validate()
{
    // Entries are added with their id as data, so invalid data means nothing is selected, as when
    // the lists are empty or have not arrived yet. The account is not checked because it may be
    // left out.
    const bool project = m_project->comboBox()->currentData().isValid();
    const bool category = m_category->comboBox()->currentData().isValid();
    // Both fields are updated before the result is returned, so two omissions are reported at once
    // and a corrected field does not keep its old message.
    m_project->setError(project ? QString() : QStringLiteral("Выберите проект"));
    m_category->setError(category ? QString() : QStringLiteral("Выберите категорию дохода"));
    return project && category;
}

QFuture<void> InvoicePaymentPage::_write()
{
    InvoicePayment payment;
    payment.invoiceId = m_invoice.id;
    payment.date = m_date;
    payment.projectId = m_project->comboBox()->currentData().toLongLong();
    payment.categoryId = m_category->comboBox()->currentData().toLongLong();
    if (const QVariant account = m_account->comboBox()->currentData(); account.isValid())
        payment.accountId = account.toLongLong();
    // The form expects a future without a value, so the empty continuation drops the number that
    // markInvoicePaid() yields.
    return FutureChain::chain(AppDatabase::instance().markInvoicePaid(payment), [](qint64) {});
}

QString InvoicePaymentPage::_savedNotice() const
{
    return QStringLiteral("Оплата счёта № %1 записана как доход").arg(m_invoice.number);
}
