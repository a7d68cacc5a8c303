#pragma once

#include "models/TaxReport.h"
#include "models/TaxSettings.h"
#include "models/UsnCarry.h"

#include <QMap>
#include <QString>
#include <optional>

// Under УСН 15 % what one year passes on to the next (НК РФ ст. 346.18 пп. 6–7): the difference
// by which a minimum tax exceeded the tax computed the general way, and the losses of past years,
// each carried for ten years and taken oldest first. The losses of years before the ledger
// begins are the user's, kept in the setting usn_losses: {"2023": 150000, ...}.
class UsnLosses
{
public:
    static constexpr int yearsCarried = 10; // ст. 346.18 п. 7: the ten years after the loss

    // What `report`'s year passes on: what it started with (`report.usnCarry`), less the losses
    // its base took, less those older than ten years, with its own loss (or the one the user
    // entered for it, which replaces the ledger's) and its minimum tax difference.
    static UsnCarry next(const TaxReport& report, const TaxSettings& settings, const QMap<int, double>& entered);
    // Only what the user entered for a year with no figures in the ledger.
    static UsnCarry nextEntered(int year, const UsnCarry& carry, const QMap<int, double>& entered);

    // A loss the user may enter: 0 … 1 000 000 000.
    static constexpr double maxLoss = 1e9;
    // Every entered loss; a damaged value gives nothing.
    static std::optional<QMap<int, double>> parse(const QString& json);
    static QString toJson(const QMap<int, double>& losses);

private:
    // Takes `used` from the oldest losses first.
    static void _take(QMap<int, double>& losses, double used);
    // Drops the losses too old to reach `year`.
    static void _expire(QMap<int, double>& losses, int year);
};
