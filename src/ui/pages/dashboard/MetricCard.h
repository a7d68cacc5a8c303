#pragma once

#include "widgets/Card.h"

class QLabel;

// One all-time figure: the icon in a tinted circle, the label, and the value in green for an
// income or red for an expense.
class MetricCard final : public Card
{
    Q_OBJECT

public:
    MetricCard(const QString& label, const QString& value, char16_t icon, bool isIncome, QWidget* parent = nullptr);
    ~MetricCard() override;

    QString value() const;

private:
    QLabel* m_value;
};
