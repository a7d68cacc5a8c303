#pragma once

#include <QString>
#include <optional>

// The text of an amount field, as Russian is written and parseAmountInput reads back: without
// decimals when whole ("42 000"), otherwise with two after a comma ("41 095,05"); digit groups
// split by a no-break space.
QString formatAmountInput(double amount);
// The text of a field holding any number (a rate: "90", "0,0123"): its shortest exact digits,
// with a comma.
QString formatNumberInput(double value);

// A typed number as people write it, with a comma or a point before the decimals: "90,5",
// "150 000,50", "1 234 567.89", "+42 000 ₽" (digit groups split by a space of any width, a leading
// "+", a trailing rouble sign). Nothing for text that is not a finite number ("abc", "1 00",
// "1,000.50", "").
std::optional<double> parseAmountInput(const QString& text);

// Said when a typed amount is not a number.
QString amountInputMessage();
