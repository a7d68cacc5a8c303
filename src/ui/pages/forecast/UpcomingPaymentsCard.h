#pragma once

#include "models/RecurringOperation.h"
#include "widgets/Card.h"

// The next five dates on which active templates fall due, each with its own currency's amount.
class UpcomingPaymentsCard final : public Card
{
    Q_OBJECT

public:
    static constexpr int shown = 5;

    explicit UpcomingPaymentsCard(const QList<RecurringOperation>& templates, QWidget* parent = nullptr);
    ~UpcomingPaymentsCard() override;
};
