#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A card bank's CSV export as read: the header, then each row with the line it starts on.
struct CsvTable
{
    // One row. Its fields are kept in one text, joined by the unit separator U+001F (which the
    // reader turns into a space inside a field): a table of a million short fields then takes a
    // few times its file's size instead of many.
    class Row
    {
    public:
        Row() = default;
        Row(int line, const QStringList& fields);

        int line = 0;

        qsizetype size() const;
        // The field of `column`; empty past the last one.
        QString field(qsizetype column) const;
        QStringList fields() const;

    private:
        QString m_packed;
    };

    QString headerLine; // the first line as written: the key under which a column mapping is kept
    QStringList header;
    QList<Row> rows;
    QChar separator;
};
