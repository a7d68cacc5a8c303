#pragma once

#include "models/Client.h"
#include "models/Invoice.h"
#include "widgets/FormPage.h"

class DropDownField;
class InvoiceLinesEditor;
class QPushButton;

// Makes an invoice or edits one: the number (the next free one of the date's year to begin
// with), the date, the client (or a new one added from here), the due date (optional) and the
// lines with their total in figures and words. Checked as the data layer checks it.
class InvoiceFormPage final : public FormPage
{
    Q_OBJECT

public:
    explicit InvoiceFormPage(const std::optional<Invoice>& invoice, QWidget* parent = nullptr);
    ~InvoiceFormPage() override;

    InvoiceLinesEditor* linesEditor() const { return m_lines; }
    void _setDate(QDate date);
    void _setDueDate(std::optional<QDate> date);

protected:
    bool _validate() override;
    QFuture<void> _write() override;
    QString _savedNotice() const override;

private:
    Invoice _typed() const;
    void _loadClients(std::optional<qint64> select, bool initial);
    void _pickDate();
    void _pickDueDate();
    void _proposeNumber();
    void _addClient();

    std::optional<Invoice> m_invoice;
    QDate m_date;
    std::optional<QDate> m_dueDate;
    TextField* m_number;
    QPushButton* m_dateButton;
    QPushButton* m_dueButton;
    QPushButton* m_noDueButton;
    DropDownField* m_client;
    InvoiceLinesEditor* m_lines;
    bool m_numberTyped = false;
};
