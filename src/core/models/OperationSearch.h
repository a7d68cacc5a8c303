#pragma once

#include "Operation.h"
#include "OperationTotals.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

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

    // The positions in `listed` of the rows that match, in their order, looking only at the
    // positions `among` (nothing: every row). Positions, not copies: a keystroke on a long list
    // moves no operation. `totals`, when given, receives the found rows' count and sums (added
    // as each is found, while it is at hand).
    QList<qsizetype> narrow(const QList<Operation>& listed, const std::optional<QList<qsizetype>>& among = {},
                            OperationTotals* totals = nullptr);

private:
    bool _matches(const Operation& operation);
    static QString _pattern(const QString& query);
    bool _like(const QString& text);
    bool _likeFolded(const QString& folded) const;
    bool _nameMatches(QHash<qint64, bool>& known, qint64 id, const QString& name);

    bool m_any = true; // no query: every row
    // The pattern between its "%"; each may hold "_".
    QList<QString> m_segments;
    QHash<qint64, bool> m_projects;
    QHash<qint64, bool> m_categories;
    QString m_folded; // the text at hand, folded; kept to reuse its memory
};
