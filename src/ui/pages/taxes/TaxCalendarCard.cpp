#include "TaxCalendarCard.h"

#include "format/AppFormat.h"
#include "tax/TaxDeadlines.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace {
QWidget* row(const TaxPayment& payment, const QString& symbol, const QString& state)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("paymentRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 6, 0, 6);
    line->setSpacing(12);
    auto* date = new QLabel(payment.dueDate.toString(QStringLiteral("dd.MM.yyyy")), row);
    date->setObjectName(QStringLiteral("paymentDate"));
    auto* what = new QLabel(TaxCalendarCard::what(payment), row);
    what->setObjectName(QStringLiteral("paymentWhat"));
    what->setWordWrap(true);
    auto* amount = new QLabel(TaxCalendarCard::amountText(payment, symbol), row);
    amount->setObjectName(QStringLiteral("paymentAmount"));
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* label : {date, what, amount}) {
        label->setProperty("paymentState", state); // the theme dims past ones and marks the next
        label->setEnabled(state != QLatin1String("past"));
    }
    line->addWidget(date);
    line->addWidget(what, 1);
    line->addWidget(amount);
    return row;
}
} // namespace

TaxCalendarCard::TaxCalendarCard(int year, const QList<TaxPayment>& payments, const QString& currencySymbol,
                                 QDate today, QWidget* parent)
    : Card(parent)
{
    setObjectName(QStringLiteral("taxCalendarCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(4);
    auto* title = new QLabel(QStringLiteral("Платежи %1").arg(year), this);
    title->setProperty("textRole", QStringLiteral("titleMedium"));
    layout->addWidget(title);
    if (payments.isEmpty()) {
        auto* none = new QLabel(QStringLiteral("Платежей нет"), this);
        none->setProperty("textRole", QStringLiteral("muted"));
        layout->addWidget(none);
    }
    bool nextMarked = false;
    for (const TaxPayment& payment : payments) {
        QString state = QStringLiteral("future");
        if (payment.dueDate < today) {
            state = QStringLiteral("past");
        } else if (!nextMarked) {
            state = QStringLiteral("next");
            nextMarked = true;
        }
        layout->addWidget(row(payment, currencySymbol, state));
    }
    // Dates in a year whose transfers of days off are not known yet may still move.
    const bool undecreed = std::any_of(payments.begin(), payments.end(), [](const TaxPayment& payment) {
        return !TaxDeadlines::hasDecree(payment.dueDate.year());
    });
    if (undecreed) {
        auto* caveat = new QLabel(QStringLiteral("Сроки без учёта переносов выходных дней"), this);
        caveat->setObjectName(QStringLiteral("calendarCaveat"));
        caveat->setProperty("textRole", QStringLiteral("fieldLabel"));
        layout->addWidget(caveat);
    }
}

TaxCalendarCard::~TaxCalendarCard() = default;

QString TaxCalendarCard::what(const TaxPayment& payment)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("npd"), QStringLiteral("Налог НПД за ")},
        {QStringLiteral("usn_notice"), QStringLiteral("Уведомление об авансе за ")},
        {QStringLiteral("usn_advance"), QStringLiteral("Аванс УСН за ")},
        {QStringLiteral("usn_tax"), QStringLiteral("Налог УСН за ")},
        {QStringLiteral("usn_declaration"), QStringLiteral("Декларация УСН за ")},
        {QStringLiteral("contributions_fixed"), QStringLiteral("Фиксированные взносы за ")},
        {QStringLiteral("contributions_1pct"),
         QStringLiteral("Взносы 1% с дохода свыше 300 000 ₽ за ")},
    };
    return names.value(payment.kind) + payment.period;
}

QString TaxCalendarCard::amountText(const TaxPayment& payment, const QString& symbol)
{
    if (payment.isNotice())
        return QStringLiteral("—");
    // Advances above the year's tax: the year's line reduces what is due instead.
    if (payment.amount < 0)
        return QStringLiteral("к уменьшению ") + formatMoney(symbol, -payment.amount);
    return formatMoney(symbol, payment.amount);
}
