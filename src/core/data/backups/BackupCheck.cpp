#include "BackupCheck.h"

#include "async/AppError.h"
#include "async/AppLog.h"
#include "data/DatabaseSchema.h"
#include "data/backups/ReadOnlyDatabase.h"
#include "models/Client.h"
#include "models/Invoice.h"
#include "models/OperationRules.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <functional>

namespace {

struct Column
{
    QString type;
    bool notNull = false;
    int primaryKey = 0;
    QString defaultValue; // as SQLite gives it back, empty for none
    int hidden = 0;       // a generated column's mark

    bool operator==(const Column& other) const
    {
        return type.compare(other.type, Qt::CaseInsensitive) == 0 && notNull == other.notNull &&
               primaryKey == other.primaryKey && defaultValue == other.defaultValue && hidden == other.hidden;
    }
};

using Columns = QHash<QString, Column>;

// What decides how a table takes later writes: its columns, its UNIQUE constraints, its foreign
// keys and whether its definition has a CHECK or a COLLATE, which no pragma lists.
struct TableShape
{
    Columns columns;
    QSet<QString> uniques;     // "key", "a,b"
    QSet<QString> foreignKeys; // "account_id>accounts.id SET NULL"
    bool checks = false;
    bool collations = false;
};

using Tables = QHash<QString, TableShape>;
using RowsOf = std::function<QList<QStringList>(const QString& sql)>;

// The tables and indexes as this version of the application makes them.
struct OwnSchema
{
    Tables tables;
    QHash<QString, QString> indexes; // name → its SQL, blanks folded
};

// Far above any ledger's row count, far below where SQLite's counter ends.
constexpr qint64 maxSequence = 1'000'000'000'000'000;

QString folded(const QString& sql)
{
    return sql.simplified().toLower();
}

// `table` is a name of the application's own, never one read from the file.
TableShape shapeOf(const RowsOf& rows, const QString& table, const QString& sql)
{
    TableShape shape;
    for (const QStringList& row : rows(QStringLiteral("SELECT name, type, \"notnull\", pk, dflt_value, hidden FROM "
                                                      "pragma_table_xinfo('%1')")
                                           .arg(table)))
        shape.columns.insert(row.value(0), {row.value(1), row.value(2) != QLatin1String("0"), row.value(3).toInt(),
                                            row.value(4), row.value(5).toInt()});
    for (const QStringList& index :
         rows(QStringLiteral("SELECT name FROM pragma_index_list('%1') WHERE origin = 'u'").arg(table))) {
        QStringList columns;
        // The index's name is SQLite's own ("sqlite_autoindex_<table>_<n>"): anything else is not
        // put into a statement.
        static const QRegularExpression own(QStringLiteral("^sqlite_autoindex_[a-z_]+_[0-9]+$"));
        if (!own.match(index.value(0)).hasMatch()) {
            shape.uniques.insert(QStringLiteral("?"));
            continue;
        }
        for (const QStringList& column :
             rows(QStringLiteral("SELECT name FROM pragma_index_info('%1') ORDER BY seqno").arg(index.value(0))))
            columns << column.value(0);
        shape.uniques.insert(columns.join(QLatin1Char(',')));
    }
    for (const QStringList& key : rows(QStringLiteral("SELECT \"from\", \"table\", \"to\", on_update, on_delete FROM "
                                                      "pragma_foreign_key_list('%1')")
                                           .arg(table)))
        shape.foreignKeys.insert(key.value(0) + QLatin1Char('>') + key.value(1) + QLatin1Char('.') + key.value(2) +
                                 QLatin1Char(' ') + key.value(3) + QLatin1Char(' ') + key.value(4));
    const QString definition = folded(sql);
    shape.checks = definition.contains(QLatin1String("check"));
    shape.collations = definition.contains(QLatin1String("collate"));
    return shape;
}

const OwnSchema& ownSchema()
{
    static const OwnSchema schema = [] {
        SQLite::Database memory(":memory:", SQLite::OPEN_READWRITE);
        DatabaseSchema::_createSchema(memory);
        DatabaseSchema::_ensureIndexes(memory);
        const RowsOf rows = [&memory](const QString& sql) {
            QList<QStringList> all;
            SQLite::Statement query(memory, sql.toStdString());
            while (query.executeStep()) {
                QStringList row;
                for (int i = 0; i < query.getColumnCount(); ++i)
                    row << QString::fromStdString(query.getColumn(i).getString());
                all << row;
            }
            return all;
        };
        OwnSchema own;
        for (const QStringList& object : rows(QStringLiteral("SELECT type, name, sql FROM sqlite_master"))) {
            const QString& name = object.value(1);
            if (name == QLatin1String("sqlite_sequence") || name.startsWith(QLatin1String("sqlite_autoindex_")))
                continue; // SQLite's own, for AUTOINCREMENT and UNIQUE
            if (object.value(0) == QLatin1String("index"))
                own.indexes.insert(name, folded(object.value(2)));
            else
                own.tables.insert(name, shapeOf(rows, name, object.value(2)));
        }
        // A copy taken by an earlier version still holds what it made; opening drops it.
        for (const DatabaseSchema::RetiredIndex& retired : DatabaseSchema::retiredIndexes())
            own.indexes.insert(QString::fromLatin1(retired.name), folded(QString::fromLatin1(retired.sql)));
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
    if (!db.failure().isEmpty()) {
        qCWarning(appLog).noquote() << "Reading a copy to restore failed:" << db.failure();
        refuse(QStringLiteral("файл повреждён или это не база данных"));
    }
    return rows;
}

void requireIntact(ReadOnlyDatabase& db, const QString& path)
{
    const QList<QStringList> check = rowsOf(db, QStringLiteral("PRAGMA integrity_check"));
    if (check.isEmpty() || check.first().value(0) != QLatin1String("ok")) {
        qCWarning(appLog).noquote() << "The integrity check of a copy to restore says:" << check.value(0).value(0);
        refuse(QStringLiteral("файл повреждён: проверка целостности не пройдена"));
    }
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

void requireOwnTable(ReadOnlyDatabase& db, const QString& table, const QString& sql, bool older)
{
    const TableShape& own = ownSchema().tables.value(table);
    const TableShape found = shapeOf([&db](const QString& query) { return rowsOf(db, query); }, table, sql);
    for (auto column = found.columns.begin(); column != found.columns.end(); ++column) {
        if (!own.columns.contains(column.key()))
            refuse(QStringLiteral("в таблице «%1» лишний столбец «%2»").arg(table, column.key()));
        if (!(own.columns.value(column.key()) == *column))
            refuse(QStringLiteral("в таблице «%1» столбец «%2» устроен иначе").arg(table, column.key()));
    }
    for (auto column = own.columns.begin(); column != own.columns.end(); ++column) {
        if (!found.columns.contains(column.key()) && !(older && isAddedColumn(table, column.key())))
            refuse(QStringLiteral("в таблице «%1» нет столбца «%2»").arg(table, column.key()));
    }
    // Without its UNIQUE a settings key gets a second row on every save, and reads take the first.
    if (found.uniques != own.uniques)
        refuse(QStringLiteral("в таблице «%1» другие ограничения уникальности").arg(table));
    // A column added by an upgrade (ALTER TABLE) has no reference; one the application never
    // makes could delete or refuse rows.
    for (const QString& key : found.foreignKeys) {
        if (!own.foreignKeys.contains(key))
            refuse(QStringLiteral("в таблице «%1» чужая ссылка на другую таблицу").arg(table));
    }
    if (found.checks != own.checks || found.collations != own.collations)
        refuse(QStringLiteral("в таблице «%1» чужие правила для значений").arg(table));
}

// Nothing but the application's own tables and indexes: a trigger or a view would run with the
// application's rights on every later read or write.
QHash<QString, QString> requireNoForeignObjects(ReadOnlyDatabase& db)
{
    const OwnSchema& own = ownSchema();
    QHash<QString, QString> tables; // name → its definition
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
        tables.insert(name, object.value(3));
    }
    return tables;
}

// Each table as the application makes it; a file of an older version may lack what the upgrade
// adds (its missing tables and columns).
void requireOwnTables(ReadOnlyDatabase& db, const QHash<QString, QString>& tables, bool older)
{
    for (auto table = tables.begin(); table != tables.end(); ++table)
        requireOwnTable(db, table.key(), table.value(), older);
    const Tables& own = ownSchema().tables;
    for (auto table = own.begin(); table != own.end(); ++table) {
        if (!tables.contains(table.key()) && !older)
            refuse(QStringLiteral("в нём нет таблицы «%1»").arg(table.key()));
    }
}

// The first row `sql` finds, as the reason `reason` names it with the row's cells (%1, %2).
void refuseFirst(ReadOnlyDatabase& db, const QString& sql, const QString& reason)
{
    const QList<QStringList> found = rowsOf(db, sql + QStringLiteral(" LIMIT 1"));
    if (!found.isEmpty())
        refuse(reason.arg(found.first().value(0), found.first().value(1)));
}

// Amounts and dates the application could not read would fail every page that shows them.
void requireReadableRows(ReadOnlyDatabase& db)
{
    const QString badAmount = QStringLiteral("typeof(amount) NOT IN ('integer', 'real') OR abs(amount) > 1e300");
    refuseFirst(db,
                QStringLiteral("SELECT 'операция', id FROM operations WHERE %1 UNION ALL "
                               "SELECT 'шаблон', id FROM recurring_operations WHERE %1")
                    .arg(badAmount),
                QStringLiteral("%1 №%2: сумма не является числом"));
    refuseFirst(db,
                QStringLiteral("SELECT id, operation_date FROM operations WHERE typeof(operation_date) != 'text' OR "
                               "operation_date NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' OR "
                               "date(operation_date, '+0 days') IS NOT operation_date"),
                QStringLiteral("операция №%1: дата «%2» не читается"));
}

// What the editor and the import never store: a copy holding it would show it, or fail on it, on
// every page. The same rules as the input's (OperationRules).
void requireRowsOfTheInput(ReadOnlyDatabase& db)
{
    const QString amountOutside =
        QStringLiteral("round(amount * 100) < 1 OR amount > %1").arg(OperationRules::maxAmount, 0, 'f', 0);
    refuseFirst(db,
                QStringLiteral("SELECT 'операция', id FROM operations WHERE %1 UNION ALL "
                               "SELECT 'шаблон', id FROM recurring_operations WHERE %1")
                    .arg(amountOutside),
                QStringLiteral("%1 №%2: сумма вне пределов от 0,01 до 1 000 000 000 000"));
    refuseFirst(db,
                QStringLiteral("SELECT id, operation_date FROM operations WHERE substr(operation_date, 1, 4) "
                               "NOT BETWEEN '%1' AND '%2'")
                    .arg(OperationRules::firstYear)
                    .arg(OperationRules::lastYear),
                QStringLiteral("операция №%1: дата «%2» вне ") + QString::number(OperationRules::firstYear) +
                    QChar(u'–') + QString::number(OperationRules::lastYear) + QStringLiteral(" годов"));
    // Control characters: U+0001–U+001F and U+007F–U+009F in a class; NUL is looked for in the
    // bytes, as text functions stop at it.
    QStringList controls;
    for (int c = 1; c < 0xA0; ++c) {
        if (c < 0x20 || c >= 0x7F)
            controls << QString::number(c);
    }
    const QString badDescription =
        QStringLiteral("description IS NOT NULL AND (typeof(description) != 'text' OR length(description) > %1 OR "
                       "instr(CAST(description AS BLOB), x'00') > 0 OR description GLOB '*[' || %2 || ']*')")
            .arg(OperationRules::descriptionLimit)
            .arg(QStringLiteral("char(") + controls.join(QLatin1Char(',')) + QLatin1Char(')'));
    refuseFirst(db,
                QStringLiteral("SELECT 'операция', id FROM operations WHERE %1 UNION ALL "
                               "SELECT 'шаблон', id FROM recurring_operations WHERE %1")
                    .arg(badDescription),
                QStringLiteral("%1 №%2: описание длиннее 200 символов или с управляющими символами"));
    for (const char* table : {"operations", "recurring_operations"}) {
        const QString kind =
            QLatin1String(table) == QLatin1String("operations") ? QStringLiteral("операция") : QStringLiteral("шаблон");
        refuseFirst(db,
                    QStringLiteral("SELECT id, project_id FROM %1 WHERE project_id NOT IN (SELECT id FROM projects)")
                        .arg(QLatin1String(table)),
                    kind + QStringLiteral(" №%1: проекта №%2 нет"));
        refuseFirst(db,
                    QStringLiteral("SELECT id, category_id FROM %1 WHERE category_id NOT IN "
                                   "(SELECT id FROM categories)")
                        .arg(QLatin1String(table)),
                    kind + QStringLiteral(" №%1: категории №%2 нет"));
    }
}

// A rate of the day that is not a positive number would fail, or twist, every tax figure.
void requireUsableRates(ReadOnlyDatabase& db, const QHash<QString, QString>& tables)
{
    if (!tables.contains(QStringLiteral("operation_rates")))
        return; // a copy from before the rates: the upgrade fills them
    refuseFirst(db,
                QStringLiteral("SELECT operation_id, rub_rate FROM operation_rates WHERE typeof(rub_rate) NOT IN "
                               "('integer', 'real') OR NOT (rub_rate > 0 AND rub_rate <= %1)")
                    .arg(OperationRules::maxRubRate, 0, 'f', 0),
                QStringLiteral("операция №%1: курс «%2» не является положительным числом"));
}

// A document number the editor would refuse would break the book's lines.
void requireUsableDocuments(ReadOnlyDatabase& db, const QHash<QString, QString>& tables)
{
    if (!tables.contains(QStringLiteral("operation_documents")))
        return; // a copy from before the document numbers
    refuseFirst(db,
                QStringLiteral("SELECT operation_id, number FROM operation_documents WHERE typeof(number) != 'text' OR "
                               "length(trim(number)) = 0 OR length(number) > %1")
                    .arg(OperationRules::documentNumberLimit),
                QStringLiteral("операция №%1: номер документа «%2» не текст, пустой или длиннее 50 символов"));
}

// A client without a name, or with one the form refuses, would show as a blank row.
void requireUsableClients(ReadOnlyDatabase& db, const QHash<QString, QString>& tables)
{
    if (!tables.contains(QStringLiteral("clients")))
        return; // a copy from before the clients
    refuseFirst(db,
                QStringLiteral("SELECT id, name FROM clients WHERE length(trim(name)) = 0 OR length(name) > %1")
                    .arg(Client::nameLimit),
                QStringLiteral("контрагент №%1: название «%2» пустое или длиннее 200 символов"));
}

// An invoice the editor would refuse would fail the invoices list and its documents; two of one
// number in a year would stop the file from opening (its unique index).
void requireUsableInvoices(ReadOnlyDatabase& db, const QHash<QString, QString>& tables)
{
    if (!tables.contains(QStringLiteral("invoices")) || !tables.contains(QStringLiteral("invoice_lines")))
        return; // a copy from before the invoices
    refuseFirst(db,
                QStringLiteral("SELECT id, number FROM invoices WHERE typeof(number) != 'integer' OR number < 1 OR "
                               "number > %1 OR typeof(invoice_date) != 'text' OR invoice_date NOT GLOB "
                               "'[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]' OR (due_date IS NOT NULL AND "
                               "(typeof(due_date) != 'text' OR due_date < invoice_date)) OR (operation_id IS NOT NULL "
                               "AND typeof(operation_id) != 'integer')")
                    .arg(Invoice::maxNumber),
                QStringLiteral("счёт №%2 (запись %1): номер, дата или срок оплаты недопустимы"));
    refuseFirst(db,
                QStringLiteral("SELECT substr(invoice_date, 1, 4), number FROM invoices GROUP BY "
                               "substr(invoice_date, 1, 4), number HAVING count(*) > 1"),
                QStringLiteral("в %1 году два счёта с номером %2"));
    refuseFirst(db,
                QStringLiteral("SELECT id, client_id FROM invoices WHERE client_id NOT IN (SELECT id FROM clients)"),
                QStringLiteral("счёт (запись %1): контрагента №%2 нет"));
    refuseFirst(
        db,
        QStringLiteral("SELECT invoice_id, position FROM invoice_lines WHERE invoice_id NOT IN (SELECT id FROM "
                       "invoices) OR typeof(position) != 'integer' OR length(trim(description)) = 0 OR "
                       "length(description) > %1 OR length(trim(unit)) = 0 OR length(unit) > %2 OR "
                       "typeof(quantity) NOT IN ('integer', 'real') OR NOT (quantity > 0 AND quantity <= %3) OR "
                       "typeof(price) NOT IN ('integer', 'real') OR NOT (price > 0 AND price <= %4)")
            .arg(InvoiceLine::descriptionLimit)
            .arg(InvoiceLine::unitLimit)
            .arg(InvoiceLine::maxQuantity, 0, 'f', 0)
            .arg(OperationRules::maxAmount, 0, 'f', 0),
        QStringLiteral("счёт (запись %1), строка %2: описание, количество или цена недопустимы"));
}

// An operation's client that is not a client would name nobody in the book and the search.
void requireUsableClientLinks(ReadOnlyDatabase& db, const QHash<QString, QString>& tables)
{
    if (!tables.contains(QStringLiteral("operation_clients")))
        return; // a copy from before the links
    refuseFirst(db,
                QStringLiteral("SELECT operation_id, client_id FROM operation_clients WHERE typeof(operation_id) != "
                               "'integer' OR typeof(client_id) != 'integer' OR client_id NOT IN (SELECT id FROM "
                               "clients)"),
                QStringLiteral("операция №%1: контрагента №%2 нет"));
}

// A text column holding bytes fails the list and the exports until another restore.
void requireTextInTextColumns(ReadOnlyDatabase& db, const QHash<QString, QString>& tables)
{
    const Tables& own = ownSchema().tables;
    for (auto table = tables.begin(); table != tables.end(); ++table) {
        const Columns& columns = own.value(table.key()).columns;
        for (auto column = columns.begin(); column != columns.end(); ++column) {
            if (column->type.compare(QLatin1String("TEXT"), Qt::CaseInsensitive) != 0)
                continue;
            // Both names are the application's own; the check above found the column in the file.
            refuseFirst(
                db,
                QStringLiteral("SELECT '%1', rowid FROM %1 WHERE typeof(%2) = 'blob'").arg(table.key(), column.key()),
                QStringLiteral("в таблице «%1» строка №%2: вместо текста двоичные данные"));
        }
    }
}

// A counter at its top makes every later insert of that table fail.
void requireUsableCounters(ReadOnlyDatabase& db)
{
    if (rowsOf(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_sequence'")).isEmpty())
        return; // no row was ever inserted
    refuseFirst(db,
                QStringLiteral("SELECT name, seq FROM sqlite_sequence WHERE typeof(seq) != 'integer' OR seq < 0 OR "
                               "seq > %1")
                    .arg(maxSequence),
                QStringLiteral("счётчик записей таблицы «%1» испорчен (%2)"));
}

} // namespace

void BackupCheck::requireSizeOfItsPages(const QString& path)
{
    // A file with a log beside it may be longer than its header says until the log is settled:
    // the full check decides then.
    if (QFileInfo::exists(path + QStringLiteral("-journal")) || QFileInfo::exists(path + QStringLiteral("-wal")))
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return; // the copy that follows says why
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return; // not a database: the full check refuses it from a small copy
    const auto bigEndian = [&header](int at, int bytes) {
        quint64 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | quint8(header[at + i]);
        return value;
    };
    // The page size at offset 16 (1 stands for 65 536), the page count at 28, valid while the
    // change counter at 24 equals the one at 92 (the file format's header).
    const quint64 pageSize = bigEndian(16, 2) == 1 ? 65536 : bigEndian(16, 2);
    const quint64 pages = bigEndian(28, 4);
    if (pages == 0 || bigEndian(24, 4) != bigEndian(92, 4))
        return;
    if (quint64(file.size()) > pages * pageSize)
        refuse(QStringLiteral("файл больше, чем занимает его содержимое"));
}

void BackupCheck::requireUsable(const QString& path)
{
    ReadOnlyDatabase db(path);
    if (!db.failure().isEmpty()) {
        qCWarning(appLog).noquote() << "Opening a copy to restore failed:" << db.failure();
        refuse(QStringLiteral("файл повреждён или это не база данных"));
    }
    requireIntact(db, path);
    const QHash<QString, QString> tables = requireNoForeignObjects(db);
    for (const char* ledger : {"operations", "projects", "categories"}) {
        if (!tables.contains(QLatin1String(ledger)))
            refuse(QStringLiteral("в нём нет таблиц операций"));
    }
    const int version = rowsOf(db, QStringLiteral("PRAGMA user_version")).value(0).value(0).toInt();
    if (version == 0)
        refuse(QStringLiteral("у него нет номера версии"));
    requireOwnTables(db, tables, version < DatabaseSchema::SCHEMA_VERSION);
    requireReadableRows(db);
    requireRowsOfTheInput(db);
    requireUsableRates(db, tables);
    requireUsableClients(db, tables);
    requireUsableDocuments(db, tables);
    requireUsableInvoices(db, tables);
    requireUsableClientLinks(db, tables);
    requireTextInTextColumns(db, tables);
    requireUsableCounters(db);
}
