#pragma once

#include "widgets/Card.h"

#include <QList>
#include <functional>

// A card that asks the user to act: a sign, a title, a line of explanation and its choices, filled
// or outlined; the choices wrap under each other in a narrow window.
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
        bool filled = false;
    };

    PromptCard(char16_t glyph, const QString& title, const QString& text, QList<Choice> choices,
               QWidget* parent = nullptr);
    // The usual pair: the first filled, the second outlined.
    PromptCard(char16_t glyph, const QString& title, const QString& text, Choice first, Choice second,
               QWidget* parent = nullptr);
    ~PromptCard() override;
};
