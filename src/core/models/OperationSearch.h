#pragma once

#include "Operation.h"

#include <QHash>
#include <QList>
#include <QString>

// The search of the operations list, in memory: exactly the rows, in their order, that the
// database's listing gives for the same query. A row matches when its description, project
// name or category name, folded as the database's lower() folds, is LIKE "%query%" with the
// query trimmed and lower-cased; "%" and "_" in the query keep their pattern meaning, and a
// missing description simply does not match (the names still may).
class OperationSearch
{
public:
    explicit OperationSearch(const QString& query);

    // Whether every row that `to` finds is among those `from` finds, so that the rows of `from`
    // can be narrowed instead of listed again: the pattern of `to` contains that of `from`.
    static bool narrows(const QString& from, const QString& to);
    // The database's lower(): ASCII and U+0400-U+042F folded by one rule, any other text by
    // Unicode's (which folds some letters differently, so the two must not be mixed).
    static QString lowerAsTheDatabase(const QString& text);

    // No query: every row.
    bool isEmpty() const { return m_any; }
    // The rows of `operations` that match, in their order.
    QList<Operation> filter(const QList<Operation>& operations);
    bool matches(const Operation& operation);

private:
    static QString _pattern(const QString& query);
    bool _like(const QString& text) const;
    bool _nameMatches(QHash<qint64, bool>& known, qint64 id, const QString& name) const;

    bool m_any = true;
    // The pattern between its "%"; each may hold "_".
    QList<QString> m_segments;
    QHash<qint64, bool> m_projects;
    QHash<qint64, bool> m_categories;
};
