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
QWidget* row(char16_t icon, const QString& title, const QString& subtitle, const QString& amount)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("upcomingRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 8, 0, 8);
    line->setSpacing(14);
    line->addWidget(new GlyphLabel(icon, 24, GlyphLabel::Tone::Muted, row));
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
        amountLabel->setProperty("textRole", QStringLiteral("amount"));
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
        rows->addWidget(row(Icons::eventBusy, QStringLiteral("Нет активных шаблонов"),
                            QStringLiteral("Включите шаблон, чтобы видеть ближайшие платежи."), QString()));
        return;
    }
    for (const UpcomingPayment& payment : payments) {
        const RecurringOperation& recurring = payment.recurring;
        // Money coming in points down, into the wallet; money going out points up.
        rows->addWidget(
            row(recurring.kind == OperationKind::Income ? Icons::arrowDownward : Icons::arrowUpward,
                RecurringOperationCard::title(recurring),
                payment.date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" · ") + recurring.projectName,
                formatMoney(recurring.currencySymbol, recurring.amount)));
    }
}

UpcomingPaymentsCard::~UpcomingPaymentsCard() = default;
