#pragma once

#include "models/UnpaidInvoices.h"
#include "widgets/RowCard.h"

// The home page's line about invoices not paid yet: how many and on what sum, and the overdue
// ones apart (in the error colour when there are any). A click or Enter opens the invoices.
class UnpaidInvoicesTile final : public RowCard
{
    Q_OBJECT

public:
    explicit UnpaidInvoicesTile(const UnpaidInvoices& unpaid, QWidget* parent = nullptr);
    ~UnpaidInvoicesTile() override;
};
