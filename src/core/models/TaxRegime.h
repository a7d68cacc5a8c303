#pragma once

#include <QString>
#include <optional>

enum class TaxRegime
{
    None,
    Npd,
    Usn6,
    Usn15
};

// Exact, case-sensitive match; anything else, and no value, gives None.
TaxRegime taxRegimeFromStorage(const std::optional<QString>& text);
QString toStorage(TaxRegime regime);
QString label(TaxRegime regime);
