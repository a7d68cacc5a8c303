#pragma once

#include <QDate>

#include "models/TaxReport.h"
#include "widgets/Card.h"

// How much of the regime's yearly income limit the year has used; a warning from 80 %.
class TaxLimitCard final : public Card
{
    Q_OBJECT

public:
    static constexpr double warnFrom = 80;

    // `today` dates the pace line of the current year.
    TaxLimitCard(const TaxReport& report, QDate today, QWidget* parent = nullptr);
    ~TaxLimitCard() override;

private:
    void _addPace(const TaxReport& report, QDate today);
    void _addVatThreshold(const TaxReport& report);
};
