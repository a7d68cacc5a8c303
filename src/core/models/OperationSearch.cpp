#include "OperationSearch.h"

namespace {

// The database folds a text by its quick rule when every character is ASCII or in
// U+0400-U+047F (two-byte UTF-8 led by 0xD0 or 0xD1), and by Unicode's otherwise.
bool foldsQuickly(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && (u < 0x400 || u > 0x47F))
            return false;
    }
    return true;
}

// A-Z, А-Я and Ѐ-Џ to lower case; everything else, the historic capitals of U+0460-U+047F
// among it, as it is.
char16_t quickLower(char16_t u)
{
    if (u >= 'A' && u <= 'Z')
        return char16_t(u + ('a' - 'A'));
    if (u >= 0x410 && u <= 0x42F)
        return char16_t(u + 0x20);
    if (u >= 0x400 && u <= 0x40F)
        return char16_t(u + 0x50);
    return u;
}

char16_t asItIs(char16_t u)
{
    return u;
}

// The length of the character at `at`: "_" stands for one character, not one UTF-16 unit.
qsizetype characterLength(const QString& text, qsizetype at)
{
    return text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate() ? 2 : 1;
}

// Whether `segment` matches `text` from `at`; `end` is where the match stops.
template <typename Fold>
bool matchesAt(const QString& text, qsizetype at, const QString& segment, Fold fold, qsizetype& end)
{
    qsizetype i = at;
    for (const QChar wanted : segment) {
        if (i >= text.size())
            return false;
        if (wanted == u'_') {
            i += characterLength(text, i);
            continue;
        }
        if (fold(text.at(i).unicode()) != wanted.unicode())
            return false;
        ++i;
    }
    end = i;
    return true;
}

// "%s1%s2%…%": each segment at its leftmost place after the previous one. With both ends open,
// the leftmost place never loses a match a later one would find.
template <typename Fold> bool like(const QString& text, const QList<QString>& segments, Fold fold)
{
    qsizetype from = 0;
    for (const QString& segment : segments) {
        qsizetype end = -1;
        for (qsizetype at = from; at <= text.size(); at += at < text.size() ? characterLength(text, at) : 1) {
            if (matchesAt(text, at, segment, fold, end))
                break;
        }
        if (end < 0)
            return false;
        from = end;
    }
    return true;
}

} // namespace

OperationSearch::OperationSearch(const QString& query)
{
    const QString pattern = _pattern(query);
    m_any = pattern.isEmpty();
    for (const QString& segment : pattern.split(u'%', Qt::SkipEmptyParts))
        m_segments << segment;
}

QString OperationSearch::_pattern(const QString& query)
{
    return query.trimmed().toLower();
}

bool OperationSearch::narrows(const QString& from, const QString& to)
{
    return _pattern(to).contains(_pattern(from));
}

QString OperationSearch::lowerAsTheDatabase(const QString& text)
{
    if (!foldsQuickly(text))
        return text.toLower();
    QString lowered = text;
    for (QChar& c : lowered)
        c = QChar(quickLower(c.unicode()));
    return lowered;
}

bool OperationSearch::_like(const QString& text) const
{
    if (foldsQuickly(text))
        return like(text, m_segments, quickLower);
    return like(text.toLower(), m_segments, asItIs);
}

bool OperationSearch::_nameMatches(QHash<qint64, bool>& known, qint64 id, const QString& name) const
{
    const auto found = known.constFind(id);
    if (found != known.cend())
        return *found;
    return *known.insert(id, _like(name));
}

bool OperationSearch::matches(const Operation& operation)
{
    if (m_any)
        return true;
    return (operation.description && _like(*operation.description)) ||
           _nameMatches(m_projects, operation.projectId, operation.projectName) ||
           _nameMatches(m_categories, operation.categoryId, operation.categoryName);
}

QList<Operation> OperationSearch::filter(const QList<Operation>& operations)
{
    if (m_any)
        return operations;
    QList<Operation> found;
    for (const Operation& operation : operations) {
        if (matches(operation))
            found.append(operation);
    }
    return found;
}
