#include "UsnRates.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

double UsnRates::generalPercent(TaxRegime regime)
{
    return regime == TaxRegime::Usn15 ? 15 : 6;
}

std::optional<QString> UsnRates::problem(TaxRegime regime, double percent)
{
    const double general = generalPercent(regime);
    if (!std::isfinite(percent) || percent < 0 || percent > general)
        return QStringLiteral("Ставка УСН должна быть от 0 до %1 %").arg(general);
    return std::nullopt;
}

std::optional<UsnRates::ByYear> UsnRates::parse(const QString& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    ByYear rates;
    const QJsonObject years = document.object();
    for (auto year = years.begin(); year != years.end(); ++year) {
        bool ok = false;
        const int number = year.key().toInt(&ok);
        if (!ok || !year.value().isObject())
            return std::nullopt;
        const QJsonObject regimes = year.value().toObject();
        for (auto regime = regimes.begin(); regime != regimes.end(); ++regime) {
            const QJsonObject stored = regime.value().toObject();
            const TaxRegime which = taxRegimeFromStorage(regime.key());
            const double percent = stored.value(QStringLiteral("rate")).toDouble(-1);
            const QString basis = stored.value(QStringLiteral("basis")).toString();
            if ((which != TaxRegime::Usn6 && which != TaxRegime::Usn15) || problem(which, percent) ||
                basis.size() > basisLimit)
                return std::nullopt;
            rates[number].insert(regime.key(), {percent, basis});
        }
    }
    return rates;
}

QString UsnRates::toJson(const ByYear& rates)
{
    QJsonObject years;
    for (auto year = rates.begin(); year != rates.end(); ++year) {
        QJsonObject regimes;
        for (auto rate = year->begin(); rate != year->end(); ++rate)
            regimes.insert(rate.key(), QJsonObject{{QStringLiteral("rate"), rate->percent},
                                                   {QStringLiteral("basis"), rate->basis}});
        if (!regimes.isEmpty())
            years.insert(QString::number(year.key()), regimes);
    }
    return QString::fromUtf8(QJsonDocument(years).toJson(QJsonDocument::Compact));
}
