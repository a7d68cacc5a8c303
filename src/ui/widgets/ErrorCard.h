#pragma once

#include "Card.h"

#include <functional>

class ClampedLabel;

// A card reporting a failed load: an error icon, the title, the message cut to four lines and
// a "Повторить" button that runs `onRetry`.
class ErrorCard final : public Card
{
    Q_OBJECT

public:
    ErrorCard(const QString& title, const QString& message, std::function<void()> onRetry, QWidget* parent = nullptr);
    ~ErrorCard() override;

    ClampedLabel* messageLabel() const { return m_message; }

private:
    ClampedLabel* m_message;
};
