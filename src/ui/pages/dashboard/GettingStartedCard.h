#pragma once

#include "PromptCard.h"

// Shown on an empty ledger: where to begin, with the first income or expense one click away.
class GettingStartedCard final : public PromptCard
{
    Q_OBJECT

public:
    GettingStartedCard(std::function<void()> onIncome, std::function<void()> onExpense, QWidget* parent = nullptr);
    ~GettingStartedCard() override;
};
