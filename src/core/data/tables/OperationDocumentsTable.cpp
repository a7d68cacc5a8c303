#include "OperationDocumentsTable.h"

#include "data/SqlRows.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

void OperationDocumentsTable::write(SQLite::Database& db, qint64 operationId, const QString& number)
{
    const QString trimmed = number.trimmed();
    if (trimmed.isEmpty()) {
        remove(db, operationId);
        return;
    }
    SQLite::Statement query(db, "INSERT OR REPLACE INTO operation_documents (operation_id, number) VALUES (?, ?)");
    SqlRows::bindAll(query, {operationId, trimmed});
    query.exec();
}

QString OperationDocumentsTable::read(SQLite::Database& db, qint64 operationId)
{
    SQLite::Statement query(db, "SELECT number FROM operation_documents WHERE operation_id = ?");
    SqlRows::bindAll(query, {operationId});
    return query.executeStep() ? QString::fromStdString(query.getColumn(0).getString()) : QString();
}

void OperationDocumentsTable::remove(SQLite::Database& db, qint64 operationId)
{
    SQLite::Statement query(db, "DELETE FROM operation_documents WHERE operation_id = ?");
    SqlRows::bindAll(query, {operationId});
    query.exec();
}
