#include "CsvTable.h"

namespace {
constexpr QChar unitSeparator(0x1F);
}

CsvTable::Row::Row(int line, const QStringList& fields) : line(line)
{
    qsizetype length = fields.size();
    for (const QString& field : fields)
        length += field.size();
    m_packed.reserve(length);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            m_packed.append(unitSeparator);
        QString field = fields[i];
        m_packed.append(field.replace(unitSeparator, QLatin1Char(' ')));
    }
    m_packed.squeeze();
}

qsizetype CsvTable::Row::size() const
{
    return m_packed.count(unitSeparator) + 1;
}

QString CsvTable::Row::field(qsizetype column) const
{
    if (column < 0)
        return {};
    qsizetype start = 0;
    for (qsizetype i = 0; i < column; ++i) {
        start = m_packed.indexOf(unitSeparator, start);
        if (start < 0)
            return {};
        ++start;
    }
    const qsizetype end = m_packed.indexOf(unitSeparator, start);
    return m_packed.mid(start, end < 0 ? -1 : end - start);
}

QStringList CsvTable::Row::fields() const
{
    return m_packed.split(unitSeparator);
}
