#pragma once

#include <QString>
#include <optional>

// The text of an amount field. A stored amount is shown without decimals when whole (42000),
// otherwise with two decimals and a point (12.50).
QString formatAmountInput(double amount);

// A typed number as people write it, with a comma or a point before the decimals: "90,5",
// "150 000,50", "1 234 567.89", "+42 000 ₽" (digit groups split by a space of any width, a leading
// "+", a trailing rouble sign). Nothing for text that is not a finite number ("abc", "1 00",
// "1,000.50", "").
std::optional<double> parseAmountInput(const QString& text);

// Said when a typed amount is not a number.
QString amountInputMessage();
