#pragma once

#include "models/ForecastSummary.h"
#include "widgets/Card.h"

class QLabel;

// The month-end forecast in one row, for the home page.
class ForecastMiniCard final : public Card
{
    Q_OBJECT

public:
    explicit ForecastMiniCard(const ForecastSummary& forecast, QWidget* parent = nullptr);
    ~ForecastMiniCard() override;

    QLabel* projectedLabel() const { return m_projected; }

private:
    QLabel* m_projected;
};
