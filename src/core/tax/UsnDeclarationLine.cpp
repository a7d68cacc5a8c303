#include "UsnDeclarationLine.h"

#include <cmath>

QString UsnDeclarationLine::formText() const
{
    switch (kind) {
    case Kind::Text:
        return text;
    case Kind::Rate:
        return QString::number(amount, 'f', 1);
    case Kind::Amount:
    case Kind::Part:
        break;
    }
    // Half away from zero; + 0.0 turns a rounded -0 into 0.
    return QString::number(std::round(amount) + 0.0, 'f', 0);
}
