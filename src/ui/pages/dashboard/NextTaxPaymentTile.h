#pragma once

#include "models/TaxPayment.h"
#include "widgets/RowCard.h"

// The home page's line about taxes: the next payment (or the oldest overdue one, in the error
// colour) with its amount and date. A click or Enter opens the taxes section.
class NextTaxPaymentTile final : public RowCard
{
    Q_OBJECT

public:
    NextTaxPaymentTile(const TaxPayment& payment, const QString& currencySymbol, QDate today,
                       QWidget* parent = nullptr);
    ~NextTaxPaymentTile() override;
};
