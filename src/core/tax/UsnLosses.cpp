#include "UsnLosses.h"

#include "UsnPeriods.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

UsnCarry UsnLosses::next(const TaxReport& report, const TaxSettings& settings, const QMap<int, double>& entered)
{
    UsnCarry carry = report.usnCarry;
    if (report.regime != TaxRegime::Usn15)
        return nextEntered(report.year, carry, entered);
    const UsnPeriod year = UsnPeriods::compute(report, settings)[3];
    _take(carry.losses, year.lossUsed);
    const double loss = entered.contains(report.year) ? entered.value(report.year) : year.loss;
    if (loss > 0)
        carry.losses.insert(report.year, loss);
    carry.minimumTaxDifference = std::max(0.0, UsnPeriods::yearTax(report, year) - year.tax);
    _expire(carry.losses, report.year + 1);
    return carry;
}

UsnCarry UsnLosses::nextEntered(int year, const UsnCarry& carry, const QMap<int, double>& entered)
{
    UsnCarry next;
    next.losses = carry.losses;
    if (entered.value(year) > 0)
        next.losses.insert(year, entered.value(year));
    _expire(next.losses, year + 1);
    return next;
}

void UsnLosses::_take(QMap<int, double>& losses, double used)
{
    // ст. 346.18 п. 7: losses are carried in the order they arose.
    for (auto loss = losses.begin(); loss != losses.end() && used > 0;) {
        const double taken = std::min(*loss, used);
        used -= taken;
        *loss -= taken;
        loss = *loss > 0 ? std::next(loss) : losses.erase(loss);
    }
}

void UsnLosses::_expire(QMap<int, double>& losses, int year)
{
    losses.removeIf([year](const auto& loss) { return loss.key() < year - yearsCarried; });
}

std::optional<QMap<int, double>> UsnLosses::parse(const QString& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    QMap<int, double> losses;
    const QJsonObject object = document.object();
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        bool ok = false;
        const int year = entry.key().toInt(&ok);
        const double loss = entry.value().toDouble(-1);
        if (!ok || year < 1 || year > 9998 || !entry.value().isDouble() || loss < 0 || loss > maxLoss)
            return std::nullopt;
        losses.insert(year, loss);
    }
    return losses;
}

QString UsnLosses::toJson(const QMap<int, double>& losses)
{
    QJsonObject object;
    for (auto loss = losses.begin(); loss != losses.end(); ++loss)
        if (loss.value() > 0)
            object.insert(QString::number(loss.key()), loss.value());
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}
