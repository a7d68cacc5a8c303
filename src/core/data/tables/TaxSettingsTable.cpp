#include "TaxSettingsTable.h"

#include "async/AppError.h"
#include "async/AppLog.h"
#include "data/Clock.h"
#include "data/DatabaseSchema.h"
#include "data/SettingKeys.h"
#include "data/tables/SettingsTable.h"
#include "format/NumberText.h"
#include "models/OperationRules.h"
#include "tax/LegalTaxFigures.h"
#include "tax/TaxpayerCodes.h"
#include "tax/UserTaxFigures.h"
#include "tax/UsnLosses.h"
#include "tax/UsnRates.h"

#include <SQLiteCpp/Transaction.h>
#include <cmath>

namespace {

using ByYear = QMap<int, UserTaxFigures>;

int currentYear()
{
    return Clock::now().date().year();
}

// Every year's figures the user saved; none in a file from before they had years. A damaged
// value counts as no figures saved (and is logged), so the law's figures apply.
std::optional<ByYear> readByYear(SQLite::Database& db)
{
    const std::optional<QString> json = SettingsTable::get(db, SettingKeys::taxYearFigures);
    if (!json)
        return std::nullopt;
    std::optional<ByYear> byYear = UserTaxFigures::parse(*json);
    if (!byYear) {
        qCWarning(appLog) << "The tax figures by year are damaged and are ignored:" << *json;
        return ByYear{};
    }
    return byYear;
}

// One of the old keys, when it holds a number the user saved.
std::optional<double> savedByUser(SQLite::Database& db, const QString& key)
{
    const std::optional<QString> text = SettingsTable::get(db, key);
    if (!text || text == DatabaseSchema::seedText(key))
        return std::nullopt;
    bool ok = false;
    const double value = text->toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// The figures of `year` where the user saved none: the law's, or for a year before the legal
// table the old keys (their defaults when unreadable).
void applyLawOrOldKeys(SQLite::Database& db, TaxSettings& settings, int year)
{
    if (const std::optional<LegalTaxFigures> legal = legalTaxFigures(year)) {
        settings.ipInsuranceFixed = legal->fixedContributions;
        settings.npdLimit = legal->npdIncomeLimit;
        settings.usnLimit = legal->usnIncomeLimit.value_or(TaxSettings::defaultUsnLimit);
        return;
    }
    settings.ipInsuranceFixed =
        SettingsTable::doubleSetting(db, SettingKeys::ipInsuranceFixed, TaxSettings::defaultIpInsuranceFixed);
    settings.npdLimit = SettingsTable::doubleSetting(db, SettingKeys::npdLimit, TaxSettings::defaultNpdLimit);
    settings.usnLimit = SettingsTable::doubleSetting(db, SettingKeys::usnLimit, TaxSettings::defaultUsnLimit);
}

// A file from before the figures had years: the old keys the user saved are the current year's.
void applyOldKeys(SQLite::Database& db, TaxSettings& settings)
{
    const std::pair<const QString&, double*> keys[] = {{SettingKeys::ipInsuranceFixed, &settings.ipInsuranceFixed},
                                                       {SettingKeys::npdLimit, &settings.npdLimit},
                                                       {SettingKeys::usnLimit, &settings.usnLimit}};
    for (const auto& [key, figure] : keys) {
        if (const std::optional<double> saved = savedByUser(db, key)) {
            *figure = *saved;
            settings.figuresByUser = true;
        }
    }
}

void readFigures(SQLite::Database& db, TaxSettings& settings, int year)
{
    const std::optional<ByYear> byYear = readByYear(db);
    if (byYear && byYear->contains(year)) {
        const UserTaxFigures figures = byYear->value(year);
        settings.ipInsuranceFixed = figures.ipInsuranceFixed;
        settings.npdLimit = figures.npdLimit;
        settings.usnLimit = figures.usnLimit;
        settings.figuresByUser = true;
        return;
    }
    applyLawOrOldKeys(db, settings, year);
    if (!byYear && year == currentYear())
        applyOldKeys(db, settings);
}

UsnRates::ByYear readRates(SQLite::Database& db)
{
    const std::optional<QString> json = SettingsTable::get(db, SettingKeys::usnRates);
    if (!json)
        return {};
    const std::optional<UsnRates::ByYear> rates = UsnRates::parse(*json);
    if (!rates)
        qCWarning(appLog) << "The regional УСН rates are damaged and are ignored:" << *json;
    return rates.value_or(UsnRates::ByYear());
}

void readRate(SQLite::Database& db, TaxSettings& settings)
{
    const QMap<QString, UsnRates::Rate> year = readRates(db).value(settings.year);
    const auto rate = year.constFind(toStorage(settings.regime));
    if (rate == year.constEnd())
        return;
    settings.usnRatePercent = rate->percent;
    settings.usnRateBasis = rate->basis;
}

// The rates with `settings`' own for its year and regime; the general rate keeps no entry.
QString withRate(SQLite::Database& db, const TaxSettings& settings)
{
    UsnRates::ByYear rates = readRates(db);
    const bool usn = settings.regime == TaxRegime::Usn6 || settings.regime == TaxRegime::Usn15;
    if (!usn)
        return UsnRates::toJson(rates);
    const QString regime = toStorage(settings.regime);
    if (settings.usnRatePercent && *settings.usnRatePercent != UsnRates::generalPercent(settings.regime))
        rates[settings.year].insert(regime, {*settings.usnRatePercent, settings.usnRateBasis.trimmed()});
    else
        rates[settings.year].remove(regime);
    return UsnRates::toJson(rates);
}

QDate readDate(SQLite::Database& db, const QString& key)
{
    return QDate::fromString(SettingsTable::get(db, key).value_or(QString()), Qt::ISODate);
}

QString dateText(QDate date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

// A registration or deregistration date within the years the settings accept.
bool withinYears(QDate date)
{
    return !date.isValid() || (date.year() >= TaxSettingsTable::firstRegistrationYear &&
                               date.year() <= TaxSettingsTable::lastRegistrationYear);
}

} // namespace

QMap<int, double> TaxSettingsTable::enteredLosses(SQLite::Database& db)
{
    const std::optional<QString> json = SettingsTable::get(db, SettingKeys::usnLosses);
    if (!json)
        return {};
    const std::optional<QMap<int, double>> losses = UsnLosses::parse(*json);
    if (!losses)
        qCWarning(appLog) << "The entered УСН losses are damaged and are ignored:" << *json;
    return losses.value_or(QMap<int, double>());
}

TaxSettings TaxSettingsTable::read(SQLite::Database& db, int year)
{
    TaxSettings settings;
    settings.year = year;
    settings.regime = taxRegimeFromStorage(SettingsTable::get(db, SettingKeys::taxRegime));
    settings.npdBonusRemaining =
        SettingsTable::doubleSetting(db, SettingKeys::npdBonusRemaining, TaxSettings::defaultNpdBonusRemaining);
    settings.registrationDate = readDate(db, SettingKeys::ipRegistrationDate);
    settings.deregistrationDate = readDate(db, SettingKeys::ipDeregistrationDate);
    settings.taxpayerName = SettingsTable::get(db, SettingKeys::taxpayerName).value_or(QString());
    settings.inn = SettingsTable::get(db, SettingKeys::taxpayerInn).value_or(QString());
    settings.oktmo = SettingsTable::get(db, SettingKeys::oktmo).value_or(QString());
    readFigures(db, settings, year);
    readRate(db, settings);
    settings.usnLossEntered = enteredLosses(db).value(year);
    return settings;
}

void TaxSettingsTable::writeRegime(SQLite::Database& db, TaxRegime regime)
{
    SettingsTable::set(db, SettingKeys::taxRegime, toStorage(regime));
    SettingsTable::set(db, SettingKeys::npdEnabled,
                       regime == TaxRegime::Npd ? QStringLiteral("1") : QStringLiteral("0"));
}

void TaxSettingsTable::write(SQLite::Database& db, const TaxSettings& settings)
{
    requireStorable(settings);
    // The figures the current year had before they had years stay its own.
    ByYear byYear;
    if (const std::optional<ByYear> stored = readByYear(db)) {
        byYear = *stored;
    } else if (const TaxSettings current = read(db, currentYear()); current.figuresByUser) {
        byYear.insert(current.year, {current.ipInsuranceFixed, current.npdLimit, current.usnLimit});
    }
    byYear.insert(settings.year, {settings.ipInsuranceFixed, settings.npdLimit, settings.usnLimit});

    // One transaction: a save cut short leaves the settings as they were, never half of each.
    SQLite::Transaction transaction(db);
    writeRegime(db, settings.regime);
    SettingsTable::set(db, SettingKeys::npdBonusRemaining, numberText(settings.npdBonusRemaining));
    SettingsTable::set(db, SettingKeys::ipRegistrationDate, dateText(settings.registrationDate));
    SettingsTable::set(db, SettingKeys::ipDeregistrationDate, dateText(settings.deregistrationDate));
    SettingsTable::set(db, SettingKeys::taxpayerName, settings.taxpayerName.trimmed());
    SettingsTable::set(db, SettingKeys::taxpayerInn, settings.inn);
    SettingsTable::set(db, SettingKeys::oktmo, settings.oktmo);
    SettingsTable::set(db, SettingKeys::taxYearFigures, UserTaxFigures::toJson(byYear));
    SettingsTable::set(db, SettingKeys::usnRates, withRate(db, settings));
    QMap<int, double> losses = enteredLosses(db);
    losses.insert(settings.year, settings.usnLossEntered);
    SettingsTable::set(db, SettingKeys::usnLosses, UsnLosses::toJson(losses));
    if (settings.year == currentYear()) {
        SettingsTable::set(db, SettingKeys::ipInsuranceFixed, numberText(settings.ipInsuranceFixed));
        SettingsTable::set(db, SettingKeys::npdLimit, numberText(settings.npdLimit));
        SettingsTable::set(db, SettingKeys::usnLimit, numberText(settings.usnLimit));
    }
    transaction.commit();
}

void TaxSettingsTable::requireStorable(const TaxSettings& settings)
{
    for (double value : {settings.npdBonusRemaining, settings.ipInsuranceFixed, settings.npdLimit, settings.usnLimit,
                         settings.usnLossEntered})
        if (!std::isfinite(value) || value < 0 || value > maxFigure)
            throw AppError(QStringLiteral("Суммы в настройках налога должны быть от 0 до 1 000 000 000"));
    if (settings.year < 1 || settings.year > 9998)
        throw AppError(QStringLiteral("Год должен быть от 1 до 9998"));
    if (!withinYears(settings.registrationDate))
        throw AppError(QStringLiteral("Дата регистрации должна быть в %1–%2 годах")
                           .arg(firstRegistrationYear)
                           .arg(lastRegistrationYear));
    if (!withinYears(settings.deregistrationDate))
        throw AppError(QStringLiteral("Дата снятия с учёта должна быть в %1–%2 годах")
                           .arg(firstRegistrationYear)
                           .arg(lastRegistrationYear));
    if (settings.registrationDate.isValid() && settings.deregistrationDate.isValid() &&
        settings.deregistrationDate < settings.registrationDate)
        throw AppError(QStringLiteral("Дата снятия с учёта не может быть раньше даты регистрации"));
    if (settings.taxpayerName.trimmed().size() > nameLimit)
        throw AppError(QStringLiteral("ФИО должно быть не длиннее %1 символов").arg(nameLimit));
    if (OperationRules::description(settings.taxpayerName) != settings.taxpayerName)
        throw AppError(QStringLiteral("ФИО не должно содержать переводов строки и управляющих символов"));
    for (const std::optional<QString>& problem :
         {TaxpayerCodes::innProblem(settings.inn), TaxpayerCodes::oktmoProblem(settings.oktmo)})
        if (problem)
            throw AppError(*problem);
    if (settings.usnRatePercent && (settings.regime == TaxRegime::Usn6 || settings.regime == TaxRegime::Usn15))
        if (const std::optional<QString> problem = UsnRates::problem(settings.regime, *settings.usnRatePercent))
            throw AppError(*problem);
    if (settings.usnRateBasis.trimmed().size() > UsnRates::basisLimit ||
        OperationRules::description(settings.usnRateBasis) != settings.usnRateBasis)
        throw AppError(QStringLiteral("Основание ставки должно быть одной строкой не длиннее %1 символов")
                           .arg(UsnRates::basisLimit));
}
