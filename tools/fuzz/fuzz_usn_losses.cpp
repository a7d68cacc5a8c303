// The losses of years before the ledger (the usn_losses setting, which a restored copy may carry
// in any shape): reading either refuses the whole value or gives losses that are whole (a valid
// year, an amount from 0 to the limit), and losses written back read back the same; carrying them
// on through the years never fails.
#include "FuzzChecks.h"
#include "tax/UsnLosses.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString json = QString::fromUtf8(FuzzChecks::bytes(data, size));
    FuzzChecks::refusalsOnly([&] {
        const std::optional<QMap<int, double>> losses = UsnLosses::parse(json);
        if (!losses)
            return;
        for (auto loss = losses->begin(); loss != losses->end(); ++loss)
            FuzzChecks::require(loss.key() >= 1 && loss.key() <= 9998 && std::isfinite(loss.value()) &&
                                    loss.value() >= 0 && loss.value() <= UsnLosses::maxLoss,
                                "a loss read is whole");
        QMap<int, double> kept;
        for (auto loss = losses->begin(); loss != losses->end(); ++loss)
            if (loss.value() > 0)
                kept.insert(loss.key(), loss.value());
        FuzzChecks::require(UsnLosses::parse(UsnLosses::toJson(*losses)) == kept, "losses written back read back");
        UsnCarry carry;
        for (int year = 2015; year <= 2027; ++year) {
            carry = UsnLosses::nextEntered(year, carry, *losses);
            FuzzChecks::require(carry.lossTotal() >= 0 && (carry.losses.isEmpty() ||
                                                           carry.losses.firstKey() >= year - UsnLosses::yearsCarried),
                                "only the ten years' losses are carried");
        }
    });
    return 0;
}
