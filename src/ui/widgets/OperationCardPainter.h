#pragma once

#include "models/Operation.h"

#include <QRect>
#include <QString>

class QPainter;

// How one operation looks in a list: a card with a badge in the kind's colour (an arrow up for
// an income, down for an expense), the title (the description, else the category), the subtitle
// (project · category · 👛 account · date), the signed amount in the kind's colour and, when the
// row has actions, the ⋮ button. One painting code for the ledger's list and the home page.
class OperationCardPainter
{
public:
    static constexpr int cardHeight = 72;
    static constexpr int gap = 12; // between two cards of a list

    struct State
    {
        bool hovered = false;
        bool focused = false;
        bool withMenu = false;
    };

    static QString title(const Operation& op);
    static QString subtitle(const Operation& op);
    static QString amountText(const Operation& op);
    // Where the ⋮ button sits on a card drawn in `card`.
    static QRect menuButtonRect(const QRect& card);

    static void paint(QPainter* painter, const QRect& card, const Operation& op, const State& state);
};
