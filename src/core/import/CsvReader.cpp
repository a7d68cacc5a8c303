#include "CsvReader.h"

#include "SingleByteCodec.h"
#include "async/AppError.h"

#include <QRegularExpression>

namespace {
const QChar quote = QLatin1Char('"');

QString decoded(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    const QString utf8 = QString::fromUtf8(bytes);
    return utf8.contains(QChar::ReplacementCharacter)
               ? SingleByteCodec::decode(bytes, SingleByteCodec::CodePage::Windows1251)
               : utf8;
}

// The candidate the header line uses most outside quotes; a tie goes to the earlier one.
QChar separatorOf(QStringView headerLine)
{
    const QChar candidates[] = {QLatin1Char(';'), QLatin1Char(','), QLatin1Char('\t'), QLatin1Char('|')};
    qsizetype counts[std::size(candidates)] = {};
    bool quoted = false;
    for (const QChar c : headerLine) {
        if (c == quote)
            quoted = !quoted;
        for (size_t i = 0; i < std::size(candidates) && !quoted; ++i)
            counts[i] += c == candidates[i];
    }
    size_t best = 0;
    for (size_t i = 1; i < std::size(candidates); ++i) {
        if (counts[i] > counts[best])
            best = i;
    }
    return counts[best] > 0 ? candidates[best] : QChar();
}

// Splits the text into rows of fields, keeping the line each row starts on.
class Splitter
{
public:
    Splitter(const QString& text, QChar separator) : m_text(text), m_separator(separator) {}

    QList<CsvTable::Row> rows()
    {
        QList<CsvTable::Row> rows;
        while (m_at < m_text.size()) {
            const int line = m_line;
            const QStringList fields = _row();
            const bool blank =
                std::all_of(fields.cbegin(), fields.cend(), [](const QString& field) { return field.isEmpty(); });
            if (!blank)
                rows.append(CsvTable::Row(line, fields));
        }
        return rows;
    }

private:
    QStringList _row()
    {
        QStringList fields;
        while (true) {
            fields.append(_field());
            if (m_at >= m_text.size())
                return fields;
            const QChar c = m_text[m_at++];
            if (c == m_separator)
                continue;
            // A line break: "\r\n", "\n" or a lone "\r".
            if (c == QLatin1Char('\r') && m_at < m_text.size() && m_text[m_at] == QLatin1Char('\n'))
                ++m_at;
            ++m_line;
            return fields;
        }
    }

    // One field, up to (not including) the separator or line break that ends it.
    QString _field()
    {
        QString field;
        const qsizetype start = m_at;
        while (m_at < m_text.size() && m_text[m_at] == QLatin1Char(' '))
            ++m_at;
        if (m_at < m_text.size() && m_text[m_at] == quote)
            return _quoted();
        m_at = start;
        while (m_at < m_text.size() && !_endsField(m_text[m_at]))
            field.append(m_text[m_at++]);
        return field.trimmed();
    }

    QString _quoted()
    {
        const int opened = m_line;
        QString field;
        ++m_at;
        while (true) {
            if (m_at >= m_text.size())
                throw AppError(QStringLiteral("Строка %1: кавычка не закрыта до конца файла").arg(opened));
            const QChar c = m_text[m_at++];
            if (c == quote) {
                if (m_at < m_text.size() && m_text[m_at] == quote) {
                    field.append(quote);
                    ++m_at;
                    continue;
                }
                break;
            }
            if (c == QLatin1Char('\n'))
                ++m_line;
            field.append(c);
        }
        // Anything between the closing quote and the separator is kept as written.
        while (m_at < m_text.size() && !_endsField(m_text[m_at]))
            field.append(m_text[m_at++]);
        return field.trimmed();
    }

    bool _endsField(QChar c) const { return c == m_separator || c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

    const QString& m_text;
    const QChar m_separator;
    qsizetype m_at = 0;
    int m_line = 1;
};
} // namespace

CsvTable CsvReader::read(const QByteArray& bytes)
{
    const QString text = decoded(bytes);
    static const QRegularExpression lineBreak(QStringLiteral("[\r\n]"));
    const qsizetype firstBreak = text.indexOf(lineBreak);
    const QString headerLine = text.left(firstBreak < 0 ? text.size() : firstBreak).trimmed();
    const QChar separator = separatorOf(headerLine);
    const QString notTable =
        QStringLiteral("Файл не похож на выписку: это не формат 1С (в начале нет строки «1CClientBankExchange») "
                       "и не таблица CSV");
    if (separator.isNull())
        throw AppError(notTable);
    QList<CsvTable::Row> rows = Splitter(text, separator).rows();
    if (rows.isEmpty() || rows.first().line != 1)
        throw AppError(notTable);
    // No bank's table is this wide; the column dialog would have to offer every one of them.
    if (rows.first().size() > maxColumns)
        throw AppError(QStringLiteral("Слишком много столбцов в таблице: %1 (у выписки их не больше %2)")
                           .arg(rows.first().size())
                           .arg(maxColumns));
    for (const CsvTable::Row& row : rows) {
        if (row.size() > maxColumns)
            throw AppError(QStringLiteral("Строка %1: слишком много столбцов: %2 (у выписки их не больше %3)")
                               .arg(row.line)
                               .arg(row.size())
                               .arg(maxColumns));
    }
    CsvTable table;
    table.headerLine = headerLine;
    table.header = rows.takeFirst().fields();
    rows.squeeze();
    table.rows = std::move(rows);
    table.separator = separator;
    if (table.rows.isEmpty())
        throw AppError(QStringLiteral("В таблице нет ни одной строки после заголовка"));
    return table;
}
