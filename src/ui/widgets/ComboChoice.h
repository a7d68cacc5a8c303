#pragma once

#include <QString>
#include <QVariant>

class QComboBox;

// Choosing in a drop-down list by the data of its entries.
namespace ComboChoice {
// Selects the entry whose data is `value`, or none.
void select(QComboBox* combo, const QVariant& value);
// A stored choice the list no longer offers (switched off since): shown, marked, kept.
void keepSwitchedOff(QComboBox* combo, const QString& text, const QVariant& value);
} // namespace ComboChoice
