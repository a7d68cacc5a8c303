#include "OperationSearch.h"

#include <cmath>

namespace {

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

// The length of the character at `at`: "_" stands for one character, not one UTF-16 unit.
qsizetype characterLength(QStringView text, qsizetype at)
{
    return text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate() ? 2 : 1;
}

// Whether `segment` matches `text` from `at`; `end` is where the match stops.
bool matchesAt(QStringView text, qsizetype at, const QString& segment, qsizetype& end)
{
    qsizetype i = at;
    for (const QChar wanted : segment) {
        if (i >= text.size())
            return false;
        if (wanted == u'_') {
            i += characterLength(text, i);
            continue;
        }
        if (text.at(i) != wanted)
            return false;
        ++i;
    }
    end = i;
    return true;
}

// "%s1%s2%…%": each segment at its leftmost place after the previous one. With both ends open,
// the leftmost place never loses a match a later one would find.
bool like(QStringView text, const QList<QString>& segments)
{
    qsizetype from = 0;
    for (const QString& segment : segments) {
        qsizetype end = -1;
        for (qsizetype at = from; at <= text.size(); at += at < text.size() ? characterLength(text, at) : 1) {
            if (matchesAt(text, at, segment, end))
                break;
        }
        if (end < 0)
            return false;
        from = end;
    }
    return true;
}

} // namespace

OperationSearch::OperationSearch(const QString& query) : m_amount(amountPattern(query))
{
    const QString pattern = _pattern(query);
    m_any = pattern.isEmpty();
    for (const QString& segment : pattern.split(u'%', Qt::SkipEmptyParts))
        m_segments << segment;
}

QString OperationSearch::amountPattern(const QString& query)
{
    // Spaces (the group separators as typed or pasted) are dropped and a comma is a point: both
    // keep a shorter query's text inside a longer one's.
    QString pattern;
    for (const QChar c : query) {
        if (c.isDigit() && c.unicode() < 0x80)
            pattern += c;
        else if (c == u',' || c == u'.')
            pattern += u'.';
        else if (!c.isSpace())
            return {};
    }
    return pattern;
}

QString OperationSearch::amountText(double amount)
{
    // Amounts are kept to the kopeck: whole kopecks, as the database's printf('%.2f') writes them.
    const qint64 kopecks = std::llround(std::abs(amount) * 100);
    const QString text = QStringLiteral("%1.%2").arg(kopecks / 100).arg(kopecks % 100, 2, 10, QLatin1Char('0'));
    return amount < 0 ? QStringLiteral("-") + text : text;
}

QString OperationSearch::_pattern(const QString& query)
{
    return query.trimmed().toLower();
}

bool OperationSearch::narrows(const QString& from, const QString& to)
{
    return _pattern(to).contains(_pattern(from));
}

bool OperationSearch::_like(QStringView text)
{
    // Folded in one pass by the quick rule, unless a character outside it turns up: then the
    // database folds the whole text by Unicode's, and so does this.
    m_folded.resize(text.size());
    char16_t* folded = reinterpret_cast<char16_t*>(m_folded.data());
    const char16_t* from = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = from[i];
        if (u >= 0x80 && (u < 0x400 || u > 0x47F))
            return _likeFolded(text.toString().toLower());
        folded[i] = quickLower(u);
    }
    return _likeFolded(m_folded);
}

bool OperationSearch::_likeFolded(QStringView folded) const
{
    if (m_segments.size() == 1 && !m_segments.first().contains(u'_'))
        return folded.contains(m_segments.first()); // the usual query: plain text
    return like(folded, m_segments);
}

bool OperationSearch::_nameMatches(NameMatches& known, quint32 number, const QString& name)
{
    if (known.size() <= qsizetype(number))
        known.resize(number + 1, -1);
    if (known.at(number) < 0)
        known[number] = _like(name) ? 1 : 0;
    return known.at(number) == 1;
}

bool OperationSearch::_matches(const OperationRows& listed, qsizetype position)
{
    if (m_any)
        return true;
    const std::optional<QStringView> description = listed.description(position);
    const quint32 project = listed.project(position);
    const quint32 category = listed.category(position);
    return (description && _like(*description)) || _nameMatches(m_projects, project, listed.projectName(project)) ||
           _nameMatches(m_categories, category, listed.categoryName(category)) || _otherMatches(listed, position);
}

bool OperationSearch::_otherMatches(const OperationRows& listed, qsizetype position)
{
    const quint32 currency = listed.currency(position);
    if (m_currencies.size() <= qsizetype(currency))
        m_currencies.resize(currency + 1, -1);
    if (m_currencies.at(currency) < 0)
        m_currencies[currency] = _like(listed.currencyCode(currency)) || _like(listed.currencySymbol(currency));
    if (m_currencies.at(currency) == 1)
        return true;
    if (const std::optional<quint32> account = listed.account(position)) {
        const std::optional<QString>& name = listed.accountName(*account);
        if (name && _nameMatches(m_accounts, *account, *name))
            return true;
    }
    return _amountMatches(listed.amount(position));
}

bool OperationSearch::_amountMatches(double amount) const
{
    return !m_amount.isEmpty() && amountText(amount).contains(m_amount);
}

QList<qsizetype> OperationSearch::narrow(const OperationRows& listed, const std::optional<QList<qsizetype>>& among,
                                         OperationTotals* totals)
{
    QList<qsizetype> found;
    const qsizetype count = among ? among->size() : listed.size();
    found.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype position = among ? among->at(i) : i;
        if (!_matches(listed, position))
            continue;
        found.append(position);
        if (totals)
            totals->add(listed.kind(position), listed.amountInBase(position));
    }
    return found;
}
