#pragma once

#include <QColor>
#include <QMetaType>
#include <QRect>
#include <QString>

class QPainter;

// How one row of a long list looks: a card with a round badge in the row's tone holding an icon,
// the title over the subtitle, the amount on the right and, when the row has actions, the ⋮
// button. One painting code for the ledger's list, the home page and the invoices.
class ListCardPainter
{
public:
    static constexpr int cardHeight = 72;
    static constexpr int gap = 12; // between two cards of a list

    struct Content
    {
        char16_t icon = 0; // of Icons
        QColor tone;       // the badge's and the amount's colour
        QString title;
        QString subtitle;
        QString amount;
        // What a screen reader and the tooltip say: the texts one per line.
        QString spoken() const;
    };

    struct State
    {
        bool hovered = false;
        bool focused = false;
        bool withMenu = false;
    };

    // Where the ⋮ button sits on a card drawn in `card`.
    static QRect menuButtonRect(const QRect& card);
    static void paint(QPainter* painter, const QRect& card, const Content& content, const State& state);
};

Q_DECLARE_METATYPE(ListCardPainter::Content)
