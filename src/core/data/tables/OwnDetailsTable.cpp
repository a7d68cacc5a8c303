#include "OwnDetailsTable.h"

#include "async/AppError.h"
#include "async/AppLog.h"
#include "data/SettingKeys.h"
#include "data/tables/SettingsTable.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <SQLiteCpp/Transaction.h>

namespace {
// The JSON names of the fields kept beside the tax settings' name and ИНН.
struct Stored
{
    const char* key;
    QString OwnDetails::*field;
};
const Stored storedFields[] = {
    {"ogrnip", &OwnDetails::ogrnip},
    {"address", &OwnDetails::address},
    {"bik", &OwnDetails::bik},
    {"bank_name", &OwnDetails::bankName},
    {"correspondent_account", &OwnDetails::correspondentAccount},
    {"account", &OwnDetails::account},
    {"phone", &OwnDetails::phone},
    {"email", &OwnDetails::email},
};
} // namespace

OwnDetails OwnDetailsTable::read(SQLite::Database& db)
{
    OwnDetails details;
    details.name = SettingsTable::get(db, SettingKeys::taxpayerName).value_or(QString());
    details.inn = SettingsTable::get(db, SettingKeys::taxpayerInn).value_or(QString());
    const QString json = SettingsTable::get(db, SettingKeys::ownDetails).value_or(QString());
    if (json.isEmpty())
        return details;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isObject()) {
        qCWarning(appLog) << "The stored own details are not a JSON object; none are used";
        return details;
    }
    OwnDetails stored = details;
    const QJsonObject object = document.object();
    for (const Stored& field : storedFields)
        stored.*field.field = object.value(QLatin1String(field.key)).toString();
    // A restored copy is held to the rules the page keeps.
    if (const auto problem = stored.firstProblem()) {
        qCWarning(appLog) << "The stored own details are refused:" << problem->second;
        return details;
    }
    return stored;
}

void OwnDetailsTable::write(SQLite::Database& db, const OwnDetails& given)
{
    OwnDetails details = given;
    details.name = details.name.trimmed();
    for (const Stored& field : storedFields)
        details.*field.field = (details.*field.field).trimmed();
    if (const auto problem = details.firstProblem())
        throw AppError(problem->second);
    QJsonObject object;
    for (const Stored& field : storedFields)
        object.insert(QLatin1String(field.key), details.*field.field);
    SQLite::Transaction transaction(db);
    SettingsTable::set(db, SettingKeys::taxpayerName, details.name);
    SettingsTable::set(db, SettingKeys::taxpayerInn, details.inn);
    SettingsTable::set(db, SettingKeys::ownDetails,
                       QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
    transaction.commit();
}
