/*
 * A plain frame whose background a style sheet can paint.
 */
#include "Card.h"

Card::Card(QWidget* parent) : QFrame(parent)
{
    setAttribute(Qt::WA_StyledBackground);
}

Card::~Card() = default;
