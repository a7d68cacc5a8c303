#pragma once

#include "models/ForecastSummary.h"
#include "widgets/Card.h"

class QLabel;

// The balance expected at the end of the month and how it is made up.
class ForecastHero final : public Card
{
    Q_OBJECT

public:
    explicit ForecastHero(const ForecastSummary& forecast, QWidget* parent = nullptr);
    ~ForecastHero() override;

    QString projectedText() const;
    QString detailText() const;

private:
    QLabel* m_projected;
    QLabel* m_detail;
};
