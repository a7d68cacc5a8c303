#pragma once

#include <QString>

// The text that stored numbers are written in (settings, exports): the shortest decimal that
// reads back as the same double, with a point, ".0" after whole values, and exponent form from
// 1e21 up and below 1e-6: 10000 → "10000.0", 0.1 → "0.1", 1e21 → "1e+21", 1e-7 → "1e-7".
QString numberText(double value);
