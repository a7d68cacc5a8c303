#pragma once

#include <QString>
#include <optional>

// The text of an amount field. A stored amount is shown without decimals when whole (42000),
// otherwise with two decimals and a point (12.50).
QString formatAmountInput(double amount);

// A typed number, after trimming, with a comma read as a decimal point: "90,5" → 90.5.
// Nothing for text that is not a finite number ("abc", "1 000", "").
std::optional<double> parseAmountInput(const QString& text);
