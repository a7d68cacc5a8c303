#include "BackupCheck.h"

#include "DatabaseSchema.h"
#include "ReadOnlyDatabase.h"
#include "async/AppError.h"

#include <QFileInfo>
#include <QHash>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace {

struct Column
{
    QString type;
    bool notNull = false;
    int primaryKey = 0;

    bool operator==(const Column& other) const
    {
        return type.compare(other.type, Qt::CaseInsensitive) == 0 && notNull == other.notNull &&
               primaryKey == other.primaryKey;
    }
};

using Columns = QHash<QString, Column>;
using Tables = QHash<QString, Columns>;

// The tables and indexes as this version of the application makes them.
struct OwnSchema
{
    Tables tables;
    QHash<QString, QString> indexes; // name → its SQL, blanks folded
};

QString folded(const QString& sql)
{
    return sql.simplified().toLower();
}

const OwnSchema& ownSchema()
{
    static const OwnSchema schema = [] {
        SQLite::Database memory(":memory:", SQLite::OPEN_READWRITE);
        DatabaseSchema::_createSchema(memory);
        DatabaseSchema::_ensureIndexes(memory);
        OwnSchema own;
        SQLite::Statement objects(memory, "SELECT type, name, sql FROM sqlite_master");
        while (objects.executeStep()) {
            const QString name = QString::fromStdString(objects.getColumn(1).getString());
            if (name == QLatin1String("sqlite_sequence"))
                continue; // SQLite's own, for AUTOINCREMENT
            if (objects.getColumn(0).getString() == "index") {
                own.indexes.insert(name, folded(QString::fromStdString(objects.getColumn(2).getString())));
                continue;
            }
            SQLite::Statement info(memory, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)");
            info.bind(1, name.toStdString());
            while (info.executeStep())
                own.tables[name].insert(QString::fromStdString(info.getColumn(0).getString()),
                                        {QString::fromStdString(info.getColumn(1).getString()),
                                         info.getColumn(2).getInt() != 0, info.getColumn(3).getInt()});
        }
        return own;
    }();
    return schema;
}

[[noreturn]] void refuse(const QString& reason)
{
    throw AppError(QStringLiteral("Файл не является рабочей базой Brevink: ") + reason);
}

// A failed statement means the file cannot be read: that is the reason given.
QList<QStringList> rowsOf(ReadOnlyDatabase& db, const QString& sql)
{
    const QList<QStringList> rows = db.rows(sql);
    if (!db.failure().isEmpty())
        refuse(db.failure());
    return rows;
}

void requireIntact(ReadOnlyDatabase& db, const QString& path)
{
    const QList<QStringList> check = rowsOf(db, QStringLiteral("PRAGMA integrity_check"));
    if (check.isEmpty() || check.first().value(0) != QLatin1String("ok"))
        refuse(check.isEmpty() ? QStringLiteral("проверка целостности не выполнена") : check.first().value(0));
    // Pages past the database's own end would be carried into the live file and every copy.
    const qint64 pages = rowsOf(db, QStringLiteral("PRAGMA page_count")).value(0).value(0).toLongLong();
    const qint64 pageSize = rowsOf(db, QStringLiteral("PRAGMA page_size")).value(0).value(0).toLongLong();
    if (QFileInfo(path).size() > pages * pageSize)
        refuse(QStringLiteral("файл больше, чем занимает его содержимое"));
}

bool isAddedColumn(const QString& table, const QString& column)
{
    for (const DatabaseSchema::AddedColumn& added : DatabaseSchema::addedColumns()) {
        if (table == QLatin1String(added.table) && column == QLatin1String(added.column))
            return true;
    }
    return false;
}

void requireOwnTable(ReadOnlyDatabase& db, const QString& table, bool older)
{
    const Columns& own = ownSchema().tables.value(table);
    Columns found;
    for (const QStringList& row : rowsOf(db, QStringLiteral("SELECT name, type, \"notnull\", pk FROM "
                                                            "pragma_table_info('%1')")
                                                 .arg(table))) // a name of the application's own
        found.insert(row.value(0), {row.value(1), row.value(2) != QLatin1String("0"), row.value(3).toInt()});
    for (auto column = found.begin(); column != found.end(); ++column) {
        if (!own.contains(column.key()))
            refuse(QStringLiteral("в таблице «%1» лишний столбец «%2»").arg(table, column.key()));
        if (!(own.value(column.key()) == *column))
            refuse(QStringLiteral("в таблице «%1» столбец «%2» устроен иначе").arg(table, column.key()));
    }
    for (auto column = own.begin(); column != own.end(); ++column) {
        if (!found.contains(column.key()) && !(older && isAddedColumn(table, column.key())))
            refuse(QStringLiteral("в таблице «%1» нет столбца «%2»").arg(table, column.key()));
    }
}

// Nothing but the application's own tables and indexes: a trigger or a view would run with the
// application's rights on every later read or write.
QStringList requireNoForeignObjects(ReadOnlyDatabase& db)
{
    const OwnSchema& own = ownSchema();
    QStringList tables;
    for (const QStringList& object :
         rowsOf(db, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master"))) {
        const QString& type = object.value(0);
        const QString& name = object.value(1);
        if (type == QLatin1String("trigger"))
            refuse(QStringLiteral("в нём есть триггер «%1»").arg(name));
        if (type == QLatin1String("view"))
            refuse(QStringLiteral("в нём есть представление «%1»").arg(name));
        if (type == QLatin1String("index")) {
            const bool automatic =
                name.startsWith(QLatin1String("sqlite_autoindex_")) && own.tables.contains(object.value(2));
            if (!automatic && own.indexes.value(name) != folded(object.value(3)))
                refuse(QStringLiteral("в нём есть чужой индекс «%1»").arg(name));
            continue;
        }
        if (type == QLatin1String("table") && name == QLatin1String("sqlite_sequence"))
            continue; // kept by SQLite for AUTOINCREMENT
        if (type != QLatin1String("table") || !own.tables.contains(name))
            refuse(QStringLiteral("в нём есть чужая таблица «%1»").arg(name));
        tables << name;
    }
    return tables;
}

// Each table as the application makes it; a file of an older version may lack what the upgrade
// adds (its missing tables and columns).
void requireOwnTables(ReadOnlyDatabase& db, const QStringList& tables, bool older)
{
    for (const QString& table : tables)
        requireOwnTable(db, table, older);
    const Tables& own = ownSchema().tables;
    for (auto table = own.begin(); table != own.end(); ++table) {
        if (!tables.contains(table.key()) && !older)
            refuse(QStringLiteral("в нём нет таблицы «%1»").arg(table.key()));
    }
}

// Amounts and dates the application could not read would fail every page that shows them.
void requireReadableRows(ReadOnlyDatabase& db)
{
    const QString badAmount = QStringLiteral("typeof(amount) NOT IN ('integer', 'real') OR abs(amount) > 1e300");
    const QList<QStringList> amounts =
        rowsOf(db, QStringLiteral("SELECT 'операция', id FROM operations WHERE %1 UNION ALL "
                                  "SELECT 'шаблон', id FROM recurring_operations WHERE %1 LIMIT 1")
                       .arg(badAmount));
    if (!amounts.isEmpty())
        refuse(
            QStringLiteral("%1 №%2: сумма не является числом").arg(amounts.first().value(0), amounts.first().value(1)));
    const QList<QStringList> dates =
        rowsOf(db, QStringLiteral("SELECT id, operation_date FROM operations WHERE typeof(operation_date) != 'text' OR "
                                  "operation_date NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' OR "
                                  "date(operation_date, '+0 days') IS NOT operation_date LIMIT 1"));
    if (!dates.isEmpty())
        refuse(
            QStringLiteral("операция №%1: дата «%2» не читается").arg(dates.first().value(0), dates.first().value(1)));
}

} // namespace

void BackupCheck::requireUsable(const QString& path)
{
    ReadOnlyDatabase db(path);
    if (!db.failure().isEmpty())
        refuse(db.failure());
    requireIntact(db, path);
    const QStringList tables = requireNoForeignObjects(db);
    for (const char* ledger : {"operations", "projects", "categories"}) {
        if (!tables.contains(QLatin1String(ledger)))
            refuse(QStringLiteral("в нём нет таблиц операций"));
    }
    const int version = rowsOf(db, QStringLiteral("PRAGMA user_version")).value(0).value(0).toInt();
    if (version == 0)
        refuse(QStringLiteral("у него нет номера версии"));
    requireOwnTables(db, tables, version < DatabaseSchema::SCHEMA_VERSION);
    requireReadableRows(db);
}
