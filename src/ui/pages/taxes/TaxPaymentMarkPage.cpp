#include "TaxPaymentMarkPage.h"

#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "format/AmountInput.h"
#include "models/OperationRules.h"
#include "theme/Icons.h"
#include "widgets/Buttons.h"
#include "widgets/DatePickerDialog.h"
#include "widgets/TextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// A payment made years before or after its due date is a typing slip.
constexpr int yearsAround = 5;
} // namespace

TaxPaymentMarkPage::TaxPaymentMarkPage(int year, const TaxPayment& payment, QWidget* parent)
    : FormPage(payment.isPaid() ? QStringLiteral("Изменить оплату") : QStringLiteral("Отметить оплату"), parent),
      m_year(year), m_payment(payment), m_date(payment.isPaid() ? payment.paidOn : Clock::now().date())
{
    setObjectName(QStringLiteral("taxPaymentMarkPage"));
    auto* what = new QLabel(
        QStringLiteral("%1, срок %2").arg(payment.what(), payment.dueDate.toString(QStringLiteral("dd.MM.yyyy"))));
    what->setObjectName(QStringLiteral("markedPayment"));
    what->setProperty("textRole", QStringLiteral("muted"));
    what->setWordWrap(true);
    addChild(what);
    m_amount = addTextField(QStringLiteral("amount"), QStringLiteral("Сумма оплаты"));
    m_amount->setText(formatAmountInput(payment.isPaid() ? payment.paidAmount : payment.amount));
    m_dateButton = dayButton(QStringLiteral("dateButton"), Icons::calendarToday, [this] { _pickDate(); });
    addChild(m_dateButton);
    _showDate();
    addSaveButton();
    m_amount->edit()->selectAll(); // typing replaces the amount proposed
    setInitialFocus(m_amount->edit());
}

TaxPaymentMarkPage::~TaxPaymentMarkPage() = default;

void TaxPaymentMarkPage::_pickDate()
{
    const QDate due = m_payment.dueDate;
    DatePickerDialog::pick(this, due.addYears(-yearsAround), due.addYears(yearsAround), m_date, [this](QDate date) {
        m_date = date;
        _showDate();
    });
}

void TaxPaymentMarkPage::_showDate()
{
    m_dateButton->setText(QStringLiteral("Дата оплаты: ") + m_date.toString(QStringLiteral("dd.MM.yyyy")));
}

bool TaxPaymentMarkPage::_validate()
{
    const std::optional<QString> amount = OperationRules::typedAmountProblem(m_amount->text());
    return require(m_amount, !amount, amount.value_or(QString()));
}

QFuture<void> TaxPaymentMarkPage::_write()
{
    const double amount = OperationRules::amount(*parseAmountInput(m_amount->text())).value_or(0);
    return AppDatabase::instance().markTaxPayment({m_year, m_payment.kind, m_payment.periodCode, m_date, amount});
}
