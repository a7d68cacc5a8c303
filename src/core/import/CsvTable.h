#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A card bank's CSV export as read: the header, then each row with the line it starts on.
struct CsvTable
{
    struct Row
    {
        int line = 0;
        QStringList fields;
    };

    QString headerLine; // the first line as written: the key under which a column mapping is kept
    QStringList header;
    QList<Row> rows;
    QChar separator;
};
