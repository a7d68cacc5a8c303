#include "CsvReader.h"

#include "SingleByteCodec.h"
#include "async/AppError.h"

#include <QStringDecoder>
#include <algorithm>

namespace {
const char quote = '"';

// How the file's text is written: UTF-8 (with or without its byte order mark), else the Windows
// Cyrillic code page that Russian banks' exports use. Only the fields are decoded, one by one:
// a whole file decoded at once would hold twice its size again while it is split.
class Encoding
{
public:
    explicit Encoding(QByteArrayView bytes)
    {
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            m_skip = 3;
            return;
        }
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString scratch;
        constexpr qsizetype chunk = 1 << 20;
        for (qsizetype at = 0; at < bytes.size() && !utf8.hasError(); at += chunk) {
            scratch = utf8.decode(bytes.sliced(at, std::min(chunk, bytes.size() - at)));
            if (scratch.contains(QChar::ReplacementCharacter)) // a malformed sequence, however reported
                m_utf8 = false;
        }
        m_utf8 = m_utf8 && !utf8.hasError();
    }

    // Where the text starts (after a byte order mark).
    qsizetype start() const { return m_skip; }
    QString decode(QByteArrayView bytes) const
    {
        return m_utf8 ? QString::fromUtf8(bytes)
                      : SingleByteCodec::decode(bytes, SingleByteCodec::CodePage::Windows1251);
    }

private:
    qsizetype m_skip = 0;
    bool m_utf8 = true;
};

// The candidate the header line uses most outside quotes; a tie goes to the earlier one.
QChar separatorOf(QStringView headerLine)
{
    const QChar candidates[] = {QLatin1Char(';'), QLatin1Char(','), QLatin1Char('\t'), QLatin1Char('|')};
    qsizetype counts[std::size(candidates)] = {};
    bool quoted = false;
    for (const QChar c : headerLine) {
        if (c == QLatin1Char(quote))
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

// Splits the file into rows of fields, keeping the line each row starts on. It works on the bytes:
// the separators, quotes and line breaks are ASCII, which neither UTF-8 nor the code page uses
// inside another character.
class Splitter
{
public:
    Splitter(QByteArrayView bytes, char separator, const Encoding& encoding)
        : m_bytes(bytes), m_separator(separator), m_encoding(encoding), m_at(encoding.start())
    {}

    QList<CsvTable::Row> rows()
    {
        QList<CsvTable::Row> rows;
        while (m_at < m_bytes.size()) {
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
            if (m_at >= m_bytes.size())
                return fields;
            const char c = m_bytes[m_at++];
            if (c == m_separator)
                continue;
            // A line break: "\r\n", "\n" or a lone "\r".
            if (c == '\r' && m_at < m_bytes.size() && m_bytes[m_at] == '\n')
                ++m_at;
            ++m_line;
            return fields;
        }
    }

    // One field, up to (not including) the separator or line break that ends it.
    QString _field()
    {
        const qsizetype start = m_at;
        while (m_at < m_bytes.size() && m_bytes[m_at] == ' ')
            ++m_at;
        if (m_at < m_bytes.size() && m_bytes[m_at] == quote)
            return _quoted();
        m_at = start;
        while (m_at < m_bytes.size() && !_endsField(m_bytes[m_at]))
            ++m_at;
        return m_encoding.decode(m_bytes.sliced(start, m_at - start)).trimmed();
    }

    QString _quoted()
    {
        const int opened = m_line;
        QByteArray field;
        ++m_at;
        while (true) {
            if (m_at >= m_bytes.size())
                throw AppError(QStringLiteral("Строка %1: кавычка не закрыта до конца файла").arg(opened));
            const char c = m_bytes[m_at++];
            if (c == quote) {
                if (m_at < m_bytes.size() && m_bytes[m_at] == quote) {
                    field.append(quote);
                    ++m_at;
                    continue;
                }
                break;
            }
            if (c == '\n')
                ++m_line;
            field.append(c);
        }
        // Anything between the closing quote and the separator is kept as written.
        const qsizetype rest = m_at;
        while (m_at < m_bytes.size() && !_endsField(m_bytes[m_at]))
            ++m_at;
        field.append(m_bytes.sliced(rest, m_at - rest));
        return m_encoding.decode(field).trimmed();
    }

    bool _endsField(char c) const { return c == m_separator || c == '\n' || c == '\r'; }

    const QByteArrayView m_bytes;
    const char m_separator;
    const Encoding& m_encoding;
    qsizetype m_at;
    int m_line = 1;
};
} // namespace

CsvTable CsvReader::read(const QByteArray& bytes)
{
    const Encoding encoding(bytes);
    const QByteArrayView text = QByteArrayView(bytes).sliced(encoding.start());
    qsizetype firstBreak = 0;
    while (firstBreak < text.size() && text[firstBreak] != '\r' && text[firstBreak] != '\n')
        ++firstBreak;
    const QString headerLine = encoding.decode(text.first(firstBreak)).trimmed();
    const QChar separator = separatorOf(headerLine);
    const QString notTable =
        QStringLiteral("Файл не похож на выписку: это не формат 1С (в начале нет строки «1CClientBankExchange») "
                       "и не таблица CSV");
    if (separator.isNull())
        throw AppError(notTable);
    QList<CsvTable::Row> rows = Splitter(bytes, char(separator.unicode()), encoding).rows();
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
