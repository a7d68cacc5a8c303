#include "UserTaxFigures.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {
const QString fixedKey = QStringLiteral("ip_insurance_fixed");
const QString npdLimitKey = QStringLiteral("npd_limit");
const QString usnLimitKey = QStringLiteral("usn_limit");

std::optional<double> number(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble() || !std::isfinite(value.toDouble()) || value.toDouble() < 0 ||
        value.toDouble() > UserTaxFigures::maxFigure)
        return std::nullopt;
    return value.toDouble();
}
} // namespace

std::optional<QMap<int, UserTaxFigures>> UserTaxFigures::parse(const QString& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    QMap<int, UserTaxFigures> byYear;
    const QJsonObject years = document.object();
    for (auto entry = years.begin(); entry != years.end(); ++entry) {
        bool ok = false;
        const int year = entry.key().toInt(&ok);
        const QJsonObject figures = entry.value().toObject();
        const std::optional<double> fixed = number(figures, fixedKey);
        const std::optional<double> npdLimit = number(figures, npdLimitKey);
        const std::optional<double> usnLimit = number(figures, usnLimitKey);
        if (!ok || year < 1 || !fixed || !npdLimit || !usnLimit)
            return std::nullopt;
        byYear.insert(year, {*fixed, *npdLimit, *usnLimit});
    }
    return byYear;
}

QString UserTaxFigures::toJson(const QMap<int, UserTaxFigures>& byYear)
{
    QJsonObject years;
    for (auto entry = byYear.begin(); entry != byYear.end(); ++entry)
        years.insert(QString::number(entry.key()), QJsonObject{{fixedKey, entry->ipInsuranceFixed},
                                                               {npdLimitKey, entry->npdLimit},
                                                               {usnLimitKey, entry->usnLimit}});
    return QString::fromUtf8(QJsonDocument(years).toJson(QJsonDocument::Compact));
}
