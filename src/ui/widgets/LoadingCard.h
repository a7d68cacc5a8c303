#pragma once

#include "Card.h"

// A card with a turning progress indicator in its centre.
class LoadingCard final : public Card
{
    Q_OBJECT

public:
    explicit LoadingCard(QWidget* parent = nullptr);
    ~LoadingCard() override;
};
