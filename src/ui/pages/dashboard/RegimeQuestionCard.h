#pragma once

#include "PromptCard.h"
#include "models/TaxRegime.h"

#include <optional>

// The first start's question on the home page: which tax regime applies, or "Позже". Either
// answer is given once; the regime can be changed later under "Ещё".
class RegimeQuestionCard final : public PromptCard
{
    Q_OBJECT

public:
    // `onAnswer` gets the regime chosen, or nothing for "Позже".
    explicit RegimeQuestionCard(std::function<void(std::optional<TaxRegime>)> onAnswer, QWidget* parent = nullptr);
    ~RegimeQuestionCard() override;
};
