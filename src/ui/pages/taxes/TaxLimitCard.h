#pragma once

#include "models/TaxReport.h"
#include "widgets/Card.h"

// How much of the regime's yearly income limit the year has used; a warning from 80 %.
class TaxLimitCard final : public Card
{
    Q_OBJECT

public:
    static constexpr double warnFrom = 80;

    explicit TaxLimitCard(const TaxReport& report, QWidget* parent = nullptr);
    ~TaxLimitCard() override;
};
