#pragma once

#include "models/Currency.h"
#include "models/Operation.h"
#include "widgets/OverlayDialog.h"

#include <QDate>
#include <QList>
#include <QMap>

class QPushButton;
class QRadioButton;

// "Конструктор экспорта": the operations received, summed up; the format (a ";" table, a text
// report or an Excel workbook, which holds its own fixed columns) and the columns; "Сохранить как..." renders the text
// and writes it where the user chooses (off the interface thread), then reports the file. Closing it or cancelling the
// save dialog writes nothing.
class ExportDialog final : public OverlayDialog
{
    Q_OBJECT

public:
    ExportDialog(QList<Operation> operations, const Currency& base, QWidget* parent = nullptr);
    ~ExportDialog() override;

    QString format() const;
    const QMap<QString, bool>& columns() const { return m_columns; }

    // Opens the builder over `context`'s window; it manages itself from there.
    static void openOver(QWidget* context, QList<Operation> operations, const Currency& base);
    // What the save dialog offers for `format` ("xlsx", "csv" or "txt") on `today`.
    static QString suggestedFileName(const QString& format, QDate today);

    void _export();

private:
    QWidget* _summary(const QString& baseSymbol);
    QWidget* _formats();
    QWidget* _columnChips();
    void _write(const QString& path);

    QList<Operation> m_operations;
    QMap<QString, bool> m_columns;
    QString m_baseCode;
    QRadioButton* m_csv;
    QRadioButton* m_xlsx;
    QWidget* m_chips;
    QPushButton* m_save;
};
