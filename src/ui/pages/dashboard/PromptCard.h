#pragma once

#include "widgets/Card.h"

#include <functional>

// A card that asks the user to act: a sign, a title, a line of explanation and two choices, the
// first filled, the second outlined; the choices wrap under each other in a narrow window.
class PromptCard : public Card
{
    Q_OBJECT

public:
    struct Choice
    {
        QString text;
        char16_t glyph = 0;
        QString objectName;
        std::function<void()> onPress;
    };

    PromptCard(char16_t glyph, const QString& title, const QString& text, Choice first, Choice second,
               QWidget* parent = nullptr);
    ~PromptCard() override;
};
