#pragma once

#include "Card.h"

// A card with a large icon, a title and a message, centred one below the other.
class EmptyState final : public Card
{
    Q_OBJECT

public:
    EmptyState(char16_t icon, const QString& title, const QString& message, QWidget* parent = nullptr);
    ~EmptyState() override;
};
