#include "UpcomingPaymentsCard.h"

#include "RecurringOperationCard.h"
#include "data/Clock.h"
#include "format/AppFormat.h"
#include "models/UpcomingPayment.h"
#include "theme/Icons.h"
#include "widgets/ElidedLabel.h"
#include "widgets/GlyphLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// A row of the list; `kind` gives the arrow, the sign and the colour of an amount.
QWidget* row(char16_t icon, GlyphLabel::Tone tone, const QString& title, const QString& subtitle, const QString& amount,
             const QString& amountRole = QStringLiteral("amount"))
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("upcomingRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 8, 0, 8);
    line->setSpacing(14);
    line->addWidget(new GlyphLabel(icon, 24, tone, row));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLabel = new ElidedLabel(title, row);
    titleLabel->setObjectName(QStringLiteral("upcomingTitle"));
    titleLabel->setProperty("textRole", QStringLiteral("titleMedium"));
    auto* subtitleLabel = new ElidedLabel(subtitle, row);
    subtitleLabel->setObjectName(QStringLiteral("upcomingSubtitle"));
    subtitleLabel->setProperty("textRole", QStringLiteral("fieldLabel"));
    texts->addWidget(titleLabel);
    texts->addWidget(subtitleLabel);
    line->addLayout(texts, 1);
    if (!amount.isEmpty()) {
        auto* amountLabel = new QLabel(amount, row);
        amountLabel->setObjectName(QStringLiteral("upcomingAmount"));
        amountLabel->setProperty("textRole", amountRole);
        line->addWidget(amountLabel);
    }
    return row;
}
} // namespace

UpcomingPaymentsCard::UpcomingPaymentsCard(const QList<RecurringOperation>& templates, QWidget* parent) : Card(parent)
{
    setObjectName(QStringLiteral("upcomingPayments"));
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(18, 8, 18, 8);
    rows->setSpacing(0);
    const QList<UpcomingPayment> payments = UpcomingPayment::next(templates, Clock::now().date(), shown);
    if (payments.isEmpty()) {
        rows->addWidget(row(Icons::eventBusy, GlyphLabel::Tone::Muted, QStringLiteral("Нет активных шаблонов"),
                            QStringLiteral("Включите шаблон, чтобы видеть ближайшие платежи."), QString()));
        return;
    }
    for (const UpcomingPayment& payment : payments) {
        const RecurringOperation& recurring = payment.recurring;
        // As in every list of the app: an income up and green with "+", an expense down and red with "−".
        const bool income = recurring.kind == OperationKind::Income;
        rows->addWidget(
            row(income ? Icons::arrowUpward : Icons::arrowDownward,
                income ? GlyphLabel::Tone::Income : GlyphLabel::Tone::Expense, RecurringOperationCard::title(recurring),
                payment.date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" · ") + recurring.projectName,
                (income ? QStringLiteral("+") : QStringLiteral("−")) +
                    formatMoney(recurring.currencySymbol, recurring.amount),
                income ? QStringLiteral("incomeAmount") : QStringLiteral("expenseAmount")));
    }
}

UpcomingPaymentsCard::~UpcomingPaymentsCard() = default;
