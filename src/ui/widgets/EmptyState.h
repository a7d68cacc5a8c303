#pragma once

#include "Card.h"

#include <functional>

class QLabel;
class QPushButton;

// A card with a large icon, a title and a message, centred one below the other.
class EmptyState final : public Card
{
    Q_OBJECT

public:
    EmptyState(char16_t icon, const QString& title, const QString& message, QWidget* parent = nullptr);
    ~EmptyState() override;

    void setMessage(const QString& message);
    // A button below the message, which calls `act`.
    QPushButton* addAction(const QString& text, std::function<void()> act);

private:
    QLabel* m_message = nullptr;
};
