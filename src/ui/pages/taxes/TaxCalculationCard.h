#pragma once

#include "models/TaxReport.h"
#include "widgets/Card.h"

// How the year's tax was computed: one line per step of the regime's formula, then its rule.
class TaxCalculationCard final : public Card
{
    Q_OBJECT

public:
    struct TaxFormulaRow
    {
        QString label;
        QString value;
    };

    explicit TaxCalculationCard(const TaxReport& report, QWidget* parent = nullptr);
    ~TaxCalculationCard() override;

    static QList<TaxFormulaRow> _rows(const TaxReport& report);
};
