#pragma once

#include "models/Invoice.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

// The lines of an invoice or an act as typed: for each the description, the quantity, the unit
// ("шт", "ч", "усл. ед." or free text), the price and the sum it comes to, with a button that
// takes the line away; "Добавить строку" under them, then the total in figures and in words and
// the message of the first line that cannot be stored.
class InvoiceLinesEditor final : public QWidget
{
    Q_OBJECT

public:
    // `caption` above `lines` (one empty line when there are none): "Строки счёта", "Строки акта".
    InvoiceLinesEditor(const QString& caption, const QList<InvoiceLine>& lines, QWidget* parent = nullptr);
    ~InvoiceLinesEditor() override;

    // The lines as typed; a quantity or price that is not a number reads as 0 (which the rules
    // refuse with their message).
    QList<InvoiceLine> lines() const;
    int lineCount() const { return int(m_rows.size()); }
    // The first line's problem under the lines (and focus on that line), or none: true.
    bool validate();
    void setError(const QString& message);
    void addLine(const InvoiceLine& line = {});

Q_SIGNALS:
    void changed();

private:
    struct Row;
    void _remove(QWidget* row);
    void _showTotals();

    QVBoxLayout* m_rowsLayout;
    QPushButton* m_add = nullptr;
    QList<Row*> m_rows;
    QLabel* m_total;
    QLabel* m_words;
    QLabel* m_message;
};
