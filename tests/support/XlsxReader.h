#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// What a written .xlsx workbook holds, read back for the tests without any spreadsheet library:
// the zip's parts (stored or deflated) and each sheet's cells as the file says them.
class XlsxReader
{
public:
    struct Cell
    {
        QString type;         // "n" for a number (also a date), "inlineStr" or "s" for text, "str" for a formula's text
        QString value;        // the number as written, or the text
        QString formula;      // without "="
        QString numberFormat; // the format code of the cell's style ("dd.mm.yyyy", "#,##0.00"), or ""
    };

    explicit XlsxReader(const QString& path);

    // Empty when the file read as a workbook; otherwise why not.
    QString error() const { return m_error; }
    QStringList partNames() const { return m_parts.keys(); }
    QByteArray part(const QString& name) const { return m_parts.value(name); }
    QStringList sheetNames() const;
    // The cells of a sheet by their reference ("A1"); `sheet` counts from 1.
    QMap<QString, Cell> cells(int sheet) const;

private:
    void _unzip(const QByteArray& zip);
    QStringList _numberFormats() const;

    QMap<QString, QByteArray> m_parts;
    QString m_error;
};
