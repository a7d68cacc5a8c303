#pragma once

#include "OperationRows.h"
#include "OperationTotals.h"

#include <QList>
#include <QString>
#include <optional>

// The search of the operations list, in memory: exactly the rows, in their order, that the
// database's listing gives for the same query. A row matches when its description, project
// name, category name, account name, currency code or currency symbol, folded as the
// database's lower() folds, is LIKE "%query%" with the query trimmed and lower-cased; "%" and
// "_" in the query keep their pattern meaning, and a missing description or account simply
// does not match (the names still may). A query of digits, spaces, commas and points also
// finds the amounts whose text with two decimals ("1200.50") holds it written that way
// ("1 200,5" finds 1 200,50).
class OperationSearch
{
public:
    explicit OperationSearch(const QString& query);

    // Whether every row that `to` finds is among those `from` finds, so that the rows of `from`
    // can be narrowed instead of listed again: the pattern of `to` contains that of `from`.
    static bool narrows(const QString& from, const QString& to);

    // The query as the amounts' text is searched for ("1 200,5" → "1200.5"), or "" when it is
    // no amount. Whenever one query narrows another, its amount text holds the other's.
    static QString amountPattern(const QString& query);
    // An amount as its text is searched: two decimals after a point, no grouping.
    static QString amountText(double amount);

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
    bool _otherMatches(const OperationRows& listed, qsizetype position);
    bool _amountMatches(double amount) const;

    bool m_any = true; // no query: every row
    // The pattern between its "%"; each may hold "_".
    QList<QString> m_segments;
    NameMatches m_projects;
    NameMatches m_categories;
    NameMatches m_accounts;
    NameMatches m_currencies; // by code or symbol
    QString m_amount;         // see amountPattern
    QString m_folded;         // the text at hand, folded; kept to reuse its memory
};
