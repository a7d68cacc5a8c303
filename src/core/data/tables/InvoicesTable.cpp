#include "InvoicesTable.h"

#include "async/AppError.h"
#include "data/SqlRows.h"

#include <QHash>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace {
QString yearText(int year)
{
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

QVariant optionalDate(const std::optional<QDate>& date)
{
    return date ? QVariant(SqlRows::_dateString(*date)) : QVariant();
}

QVariant optionalId(const std::optional<qint64>& id)
{
    return id ? QVariant(*id) : QVariant();
}

QDate dateOf(const SQLite::Statement& query, int column)
{
    return QDate::fromString(QString::fromStdString(query.getColumn(column).getString()), Qt::ISODate);
}
} // namespace

int InvoicesTable::nextNumber(SQLite::Database& db, int year)
{
    SQLite::Statement query(db,
                            "SELECT COALESCE(MAX(number), 0) + 1 FROM invoices WHERE substr(invoice_date, 1, 4) = ?");
    SqlRows::bindAll(query, {yearText(year)});
    query.executeStep();
    return std::min(int(query.getColumn(0).getInt64()), Invoice::maxNumber);
}

void InvoicesTable::_requireStorable(SQLite::Database& db, const Invoice& invoice)
{
    if (const std::optional<QString> problem = invoice.problem())
        throw AppError(*problem);
    SQLite::Statement client(db, "SELECT 1 FROM clients WHERE id = ?");
    SqlRows::bindAll(client, {invoice.clientId});
    if (!client.executeStep())
        throw AppError(QStringLiteral("Контрагента этого счёта больше нет"));
    SQLite::Statement taken(db,
                            "SELECT 1 FROM invoices WHERE substr(invoice_date, 1, 4) = ? AND number = ? AND id != ?");
    SqlRows::bindAll(taken, {yearText(invoice.year()), invoice.number, invoice.id});
    if (taken.executeStep())
        throw AppError(QStringLiteral("Счёт № %1 за %2 год уже есть").arg(invoice.number).arg(invoice.year()));
}

void InvoicesTable::_writeLines(SQLite::Database& db, qint64 id, const QList<InvoiceLine>& lines)
{
    SQLite::Statement clear(db, "DELETE FROM invoice_lines WHERE invoice_id = ?");
    SqlRows::bindAll(clear, {id});
    clear.exec();
    SQLite::Statement insert(db, "INSERT INTO invoice_lines (invoice_id, position, description, quantity, unit, price) "
                                 "VALUES (?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < lines.size(); ++i) {
        const InvoiceLine& line = lines[i];
        SqlRows::bindAll(insert,
                         {id, i + 1, line.description.trimmed(), line.quantity, line.unit.trimmed(), line.price});
        insert.exec();
        insert.reset();
    }
}

qint64 InvoicesTable::insert(SQLite::Database& db, const Invoice& invoice)
{
    _requireStorable(db, invoice);
    SQLite::Statement query(db, "INSERT INTO invoices (number, invoice_date, client_id, due_date, operation_id) "
                                "VALUES (?, ?, ?, ?, ?)");
    SqlRows::bindAll(query, {invoice.number, SqlRows::_dateString(invoice.date), invoice.clientId,
                             optionalDate(invoice.dueDate), optionalId(invoice.paymentOperationId)});
    query.exec();
    const qint64 id = db.getLastInsertRowid();
    _writeLines(db, id, invoice.lines);
    return id;
}

int InvoicesTable::update(SQLite::Database& db, const Invoice& invoice)
{
    _requireStorable(db, invoice);
    SQLite::Statement query(db, "UPDATE invoices SET number = ?, invoice_date = ?, client_id = ?, due_date = ? "
                                "WHERE id = ?");
    SqlRows::bindAll(query, {invoice.number, SqlRows::_dateString(invoice.date), invoice.clientId,
                             optionalDate(invoice.dueDate), invoice.id});
    const int changed = query.exec();
    if (changed > 0)
        _writeLines(db, invoice.id, invoice.lines);
    return changed;
}

int InvoicesTable::remove(SQLite::Database& db, qint64 id)
{
    SQLite::Statement lines(db, "DELETE FROM invoice_lines WHERE invoice_id = ?");
    SqlRows::bindAll(lines, {id});
    lines.exec();
    SQLite::Statement query(db, "DELETE FROM invoices WHERE id = ?");
    SqlRows::bindAll(query, {id});
    return query.exec();
}

void InvoicesTable::setPayment(SQLite::Database& db, qint64 id, std::optional<qint64> operationId)
{
    SQLite::Statement query(db, "UPDATE invoices SET operation_id = ? WHERE id = ?");
    SqlRows::bindAll(query, {optionalId(operationId), id});
    if (query.exec() == 0)
        throw AppError(QStringLiteral("Счёта больше нет"));
}

void InvoicesTable::payIfUnpaid(SQLite::Database& db, qint64 id, qint64 operationId)
{
    SQLite::Statement query(db, "UPDATE invoices SET operation_id = ? WHERE id = ? AND operation_id IS NULL");
    SqlRows::bindAll(query, {operationId, id});
    query.exec();
}

std::optional<qint64> InvoicesTable::paidBy(SQLite::Database& db, qint64 operationId)
{
    SQLite::Statement query(db, "SELECT id FROM invoices WHERE operation_id = ?");
    SqlRows::bindAll(query, {operationId});
    return query.executeStep() ? std::optional(query.getColumn(0).getInt64()) : std::nullopt;
}

void InvoicesTable::releasePaymentOf(SQLite::Database& db, qint64 operationId)
{
    SQLite::Statement query(db, "UPDATE invoices SET operation_id = NULL WHERE operation_id = ?");
    SqlRows::bindAll(query, {operationId});
    query.exec();
}

int InvoicesTable::countForClient(SQLite::Database& db, qint64 clientId)
{
    SQLite::Statement query(db, "SELECT count(*) FROM invoices WHERE client_id = ?");
    SqlRows::bindAll(query, {clientId});
    query.executeStep();
    return query.getColumn(0).getInt();
}

QList<Invoice> InvoicesTable::all(SQLite::Database& db, std::optional<int> year)
{
    if (year)
        return _read(db, QStringLiteral("WHERE substr(invoice_date, 1, 4) = ?"), {yearText(*year)});
    return _read(db, QString(), {});
}

QList<Invoice> InvoicesTable::unpaid(SQLite::Database& db)
{
    return _read(db, QStringLiteral("WHERE operation_id IS NULL"), {});
}

std::optional<Invoice> InvoicesTable::find(SQLite::Database& db, qint64 id)
{
    const QList<Invoice> found = _read(db, QStringLiteral("WHERE id = ?"), {id});
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

QList<Invoice> InvoicesTable::_read(SQLite::Database& db, const QString& where, const QList<QVariant>& values)
{
    // The paying income's day beside each invoice.
    SQLite::Statement query(db, (QStringLiteral("SELECT id, number, invoice_date, client_id, due_date, operation_id, "
                                                "(SELECT operation_date FROM operations WHERE operations.id = "
                                                "invoices.operation_id) FROM invoices ") +
                                 where + QStringLiteral(" ORDER BY invoice_date DESC, number DESC, id DESC"))
                                    .toStdString());
    SqlRows::bindList(query, values);
    QList<Invoice> invoices;
    QHash<qint64, qsizetype> at;
    while (query.executeStep()) {
        Invoice invoice;
        invoice.id = query.getColumn(0).getInt64();
        invoice.number = query.getColumn(1).getInt();
        invoice.date = dateOf(query, 2);
        invoice.clientId = query.getColumn(3).getInt64();
        if (!query.getColumn(4).isNull())
            invoice.dueDate = dateOf(query, 4);
        if (!query.getColumn(5).isNull())
            invoice.paymentOperationId = query.getColumn(5).getInt64();
        if (!query.getColumn(6).isNull())
            invoice.paidOn = dateOf(query, 6);
        at.insert(invoice.id, invoices.size());
        invoices << invoice;
    }
    if (invoices.isEmpty())
        return invoices;
    SQLite::Statement lines(db, (QStringLiteral("SELECT invoice_id, description, quantity, unit, price FROM "
                                                "invoice_lines WHERE invoice_id IN (SELECT id FROM invoices ") +
                                 where + QStringLiteral(") ORDER BY invoice_id, position"))
                                    .toStdString());
    SqlRows::bindList(lines, values);
    while (lines.executeStep()) {
        const auto found = at.constFind(lines.getColumn(0).getInt64());
        if (found == at.constEnd())
            continue;
        invoices[*found].lines << InvoiceLine{
            QString::fromStdString(lines.getColumn(1).getString()), lines.getColumn(2).getDouble(),
            QString::fromStdString(lines.getColumn(3).getString()), lines.getColumn(4).getDouble()};
    }
    return invoices;
}
