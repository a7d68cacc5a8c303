#include "ComboChoice.h"

#include <QComboBox>

namespace ComboChoice {

void select(QComboBox* combo, const QVariant& value)
{
    combo->setCurrentIndex(value.isValid() ? combo->findData(value) : -1);
}

void keepSwitchedOff(QComboBox* combo, const QString& text, const QVariant& value)
{
    if (value.isValid() && combo->findData(value) < 0)
        combo->addItem(text + QStringLiteral(" (отключено)"), value);
}

} // namespace ComboChoice
