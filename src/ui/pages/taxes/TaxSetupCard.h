#pragma once

#include "widgets/Card.h"

#include <functional>

// Shown instead of the calculation while no tax regime is chosen.
class TaxSetupCard final : public Card
{
    Q_OBJECT

public:
    explicit TaxSetupCard(std::function<void()> action, QWidget* parent = nullptr);
    ~TaxSetupCard() override;
};
