#pragma once

#include "ListCardPainter.h"
#include "models/Operation.h"

#include <QString>

// What one operation's card shows: a badge in the kind's colour (an arrow up for an income, down
// for an expense), the title (the description, else the category), the subtitle (project ·
// category · 👛 account · date) and the signed amount. One text for the ledger's list and the
// home page.
class OperationCardPainter
{
public:
    static QString title(const Operation& op);
    static QString subtitle(const Operation& op);
    static QString amountText(const Operation& op);
    static ListCardPainter::Content content(const Operation& op);

    static void paint(QPainter* painter, const QRect& card, const Operation& op,
                      const ListCardPainter::State& state = {});
};
