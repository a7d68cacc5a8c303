#pragma once

#include "PromptCard.h"

// Shown while the examples a new file starts with are still in the ledger as seeded: they count in
// the taxes and the balance, so the user removes them or keeps them knowingly.
class ExamplesCard final : public PromptCard
{
    Q_OBJECT

public:
    ExamplesCard(std::function<void()> onRemove, std::function<void()> onKeep, QWidget* parent = nullptr);
    ~ExamplesCard() override;
};
