#pragma once

#include <QString>

// The stored form of a PIN: SHA-256 of the UTF-8 bytes of "quenzal:" followed by the PIN, as 64
// lower-case hexadecimal digits. The salt is fixed (and not a secret): every stored hash was
// made with it, so changing it would lock out every user who set a PIN.
QString hashPin(const QString& pin);

// Whether `pin` is 4 to 6 digits 0–9 and nothing else.
bool isValidPin(const QString& pin);
