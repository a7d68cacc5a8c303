#include "NextTaxPaymentTile.h"

#include "format/AppFormat.h"
#include "pages/taxes/NextPaymentCard.h"
#include "shell/AppShell.h"
#include "shell/Sections.h"
#include "theme/Icons.h"
#include "widgets/GlyphLabel.h"

#include <QLabel>

namespace {
QString titleOf(const TaxPayment& payment, const QString& symbol)
{
    if (payment.isNotice())
        return payment.what();
    return payment.what() + QStringLiteral(" · ") + formatMoney(symbol, payment.left());
}

QString subtitleOf(const TaxPayment& payment, QDate today)
{
    const QString due = QStringLiteral("до ") + payment.dueDate.toString(QStringLiteral("dd.MM.yyyy"));
    if (payment.isOverdue(today))
        return due + QStringLiteral(" · ") + NextPaymentCard::overdueText(payment.dueDate, today);
    return due + QStringLiteral(" · ") + NextPaymentCard::whenText(payment.dueDate, today);
}
} // namespace

NextTaxPaymentTile::NextTaxPaymentTile(const TaxPayment& payment, const QString& currencySymbol, QDate today,
                                       QWidget* parent)
    : RowCard(new GlyphLabel(payment.isOverdue(today) ? Icons::error : Icons::eventAvailable, 24,
                             payment.isOverdue(today) ? GlyphLabel::Tone::Error : GlyphLabel::Tone::Primary),
              titleOf(payment, currencySymbol), subtitleOf(payment, today), parent)
{
    setObjectName(QStringLiteral("nextTaxPaymentTile"));
    setAccessibleName(QStringLiteral("Налоги: ") + titleOf(payment, currencySymbol) + QStringLiteral(", ") +
                      subtitleOf(payment, today));
    if (payment.isOverdue(today))
        subtitleLabel()->setProperty("paymentState", QStringLiteral("overdue"));
    setOnClick([this] { AppShell::showSection(this, SectionIndex::taxes); });
}

NextTaxPaymentTile::~NextTaxPaymentTile() = default;
