#include "XlsxReader.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QtEndian>
#include <zlib.h>

namespace {
quint32 u32(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

quint16 u16(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

QByteArray inflateRaw(const QByteArray& packed, qsizetype size)
{
    QByteArray out(size, Qt::Uninitialized);
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = uInt(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    return result == Z_STREAM_END ? out : QByteArray();
}

// The formats Excel knows by number, as far as the workbooks use them.
QString builtInFormat(int id)
{
    switch (id) {
    case 0:
        return {};
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    default:
        return QStringLiteral("builtin %1").arg(id);
    }
}
} // namespace

XlsxReader::XlsxReader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return;
    }
    _unzip(file.readAll());
}

void XlsxReader::_unzip(const QByteArray& zip)
{
    // The end of the central directory: the last 22 bytes, or before them a comment.
    qsizetype end = zip.size() - 22;
    while (end >= 0 && u32(zip, end) != 0x06054b50)
        --end;
    if (end < 0) {
        m_error = QStringLiteral("no zip directory");
        return;
    }
    const int entries = u16(zip, end + 10);
    qsizetype at = u32(zip, end + 16);
    for (int i = 0; i < entries; ++i) {
        if (at + 46 > zip.size() || u32(zip, at) != 0x02014b50) {
            m_error = QStringLiteral("broken zip directory");
            return;
        }
        const quint16 method = u16(zip, at + 10);
        const quint32 packedSize = u32(zip, at + 20);
        const quint32 size = u32(zip, at + 24);
        const quint16 nameLength = u16(zip, at + 28);
        const qsizetype local = u32(zip, at + 42);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        at += 46 + nameLength + u16(zip, at + 30) + u16(zip, at + 32);
        const qsizetype data = local + 30 + u16(zip, local + 26) + u16(zip, local + 28);
        const QByteArray packed = zip.mid(data, packedSize);
        const QByteArray content = method == 0 ? packed : method == 8 ? inflateRaw(packed, size) : QByteArray();
        if (qsizetype(size) != content.size()) {
            m_error = QStringLiteral("cannot unpack %1").arg(name);
            return;
        }
        m_parts.insert(name, content);
    }
}

QStringList XlsxReader::sheetNames() const
{
    QStringList names;
    QXmlStreamReader xml(part(QStringLiteral("xl/workbook.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
            names << xml.attributes().value(QLatin1String("name")).toString();
    }
    return names;
}

QStringList XlsxReader::_numberFormats() const
{
    QMap<int, QString> custom;
    QStringList byStyle;
    QXmlStreamReader xml(part(QStringLiteral("xl/styles.xml")));
    bool inCellFormats = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt")) {
            custom.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                          xml.attributes().value(QLatin1String("formatCode")).toString());
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellFormats = xml.isStartElement();
        } else if (inCellFormats && xml.isStartElement() && xml.name() == QLatin1String("xf")) {
            const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
            byStyle << custom.value(id, builtInFormat(id));
        }
    }
    return byStyle;
}

QMap<QString, XlsxReader::Cell> XlsxReader::cells(int sheet) const
{
    const QStringList formats = _numberFormats();
    QMap<QString, Cell> cells;
    QXmlStreamReader xml(part(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
    QString reference;
    Cell cell;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            reference = xml.attributes().value(QLatin1String("r")).toString();
            cell = Cell{};
            cell.type = xml.attributes().hasAttribute(QLatin1String("t"))
                            ? xml.attributes().value(QLatin1String("t")).toString()
                            : QStringLiteral("n");
            cell.numberFormat = formats.value(xml.attributes().value(QLatin1String("s")).toInt());
        } else if (xml.isStartElement() && (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t"))) {
            cell.value = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("f")) {
            cell.formula = xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
            cells.insert(reference, cell);
        }
    }
    return cells;
}
