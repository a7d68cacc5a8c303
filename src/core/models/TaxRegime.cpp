#include "TaxRegime.h"

namespace {
struct RegimeText
{
    TaxRegime regime;
    const char16_t* stored;
    const char16_t* label;
};

constexpr RegimeText regimes[] = {
    {TaxRegime::None, u"none", u"Без налога"},
    {TaxRegime::Npd, u"npd", u"НПД"},
    {TaxRegime::Usn6, u"usn_6", u"УСН 6%"},
    {TaxRegime::Usn15, u"usn_15", u"УСН 15%"},
};

const RegimeText& textOf(TaxRegime regime)
{
    return regimes[static_cast<int>(regime)];
}
} // namespace

TaxRegime taxRegimeFromStorage(const std::optional<QString>& text)
{
    if (text) {
        for (const RegimeText& entry : regimes) {
            if (*text == QStringView(entry.stored))
                return entry.regime;
        }
    }
    return TaxRegime::None;
}

QString toStorage(TaxRegime regime)
{
    return QString::fromUtf16(textOf(regime).stored);
}

QString label(TaxRegime regime)
{
    return QString::fromUtf16(textOf(regime).label);
}
