#pragma once

#include "models/Invoice.h"
#include "widgets/FormPage.h"

class InvoiceDocumentExport;
class InvoiceLinesEditor;
class QPushButton;

// "Акт" made from an invoice: its number and date (the invoice's number and today to begin
// with) and the invoice's lines, any of which may be changed, then saved as a PDF ("Сохранить
// PDF", the form's own button) or printed ("Печать"). The act is a document, not a record: the
// form stays open after it is made.
class ActFormPage final : public FormPage
{
    Q_OBJECT

public:
    explicit ActFormPage(const Invoice& invoice, QWidget* parent = nullptr);
    ~ActFormPage() override;

    InvoiceLinesEditor* linesEditor() const { return m_lines; }
    // The act as typed, in the shape of the invoice it is made from.
    Invoice act() const;
    void _print();

protected:
    bool _validate() override;
    QFuture<void> _write() override;
    void _saveValidated() override;

private:
    void _pickDate();
    void _showDate();

    Invoice m_invoice;
    InvoiceDocumentExport* m_documents;
    QDate m_date;
    TextField* m_number;
    QPushButton* m_dateButton;
    InvoiceLinesEditor* m_lines;
};
