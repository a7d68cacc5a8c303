#include "UnpaidInvoicesTile.h"

#include "pages/invoices/InvoicesPage.h"
#include "theme/Icons.h"
#include "widgets/GlyphLabel.h"
#include "widgets/PageStack.h"

#include <QLabel>

UnpaidInvoicesTile::UnpaidInvoicesTile(const UnpaidInvoices& unpaid, QWidget* parent)
    : RowCard(new GlyphLabel(unpaid.overdueCount > 0 ? Icons::error : Icons::receiptLong, 24,
                             unpaid.overdueCount > 0 ? GlyphLabel::Tone::Error : GlyphLabel::Tone::Primary),
              unpaid.title(), unpaid.overdueLine(), parent)
{
    setObjectName(QStringLiteral("unpaidInvoicesTile"));
    setAccessibleName(unpaid.title() + QStringLiteral(", ") + unpaid.overdueLine());
    if (unpaid.overdueCount > 0)
        subtitleLabel()->setProperty("paymentState", QStringLiteral("overdue"));
    setOnClick([this] { PageStack::open(this, new InvoicesPage); });
}

UnpaidInvoicesTile::~UnpaidInvoicesTile() = default;
