#pragma once

#include <QString>
#include <optional>

// What a currency must be to count: shared by the data layer, which refuses anything else, and
// the currency form, which says so before anything is written.
class CurrencyRules
{
public:
    static constexpr double minRate = 0.000001;
    static constexpr double maxRate = 1000000000;

    // A finite rate from minRate to maxRate. A stored rate outside it counts as missing.
    static bool isRateUsable(double rate);
    static QString rateRangeMessage();
    // The SQL that gives `rateExpr` when it is a usable rate and NULL otherwise.
    static QString usableRateSql(const QString& rateExpr);

    // The stored form of a typed code: trimmed and upper-cased.
    static QString normalizedCode(const QString& code);
    // Three characters once normalised.
    static bool isCodeValid(const QString& code);
    // What is wrong with a symbol once trimmed: it is 1 to 5 printable characters, as it is
    // written beside amounts on screen and into every file.
    static std::optional<QString> symbolProblem(const QString& symbol);
    static constexpr int maxSymbolLength = 5;
};
