#pragma once

#include <QList>
#include <QMap>
#include <QString>

// A column of the export builder: its key, its label in the dialog, its header in the table
// format and whether it is selected when the dialog opens.
struct ExportColumn
{
    QString key;
    QString label;
    QString header;
    bool selectedAtFirst = true;

    // Every column, in the fixed order of the files.
    static const QList<ExportColumn>& all();
    // The selection when the dialog opens.
    static QMap<QString, bool> initialSelection();
};
