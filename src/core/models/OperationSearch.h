#pragma once

#include "OperationRows.h"
#include "OperationTotals.h"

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
    QList<qsizetype> narrow(const OperationRows& listed, const std::optional<QList<qsizetype>>& among = {},
                            OperationTotals* totals = nullptr);

private:
    // Whether each name (by its number in the listing) matches: unknown yet, no or yes.
    using NameMatches = QList<qint8>;

    bool _matches(const OperationRows& listed, qsizetype position);
    static QString _pattern(const QString& query);
    bool _like(QStringView text);
    bool _likeFolded(QStringView folded) const;
    bool _nameMatches(NameMatches& known, quint32 number, const QString& name);

    bool m_any = true; // no query: every row
    // The pattern between its "%"; each may hold "_".
    QList<QString> m_segments;
    NameMatches m_projects;
    NameMatches m_categories;
    QString m_folded; // the text at hand, folded; kept to reuse its memory
};
