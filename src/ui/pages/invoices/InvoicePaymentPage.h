#pragma once

#include "models/Invoice.h"
#include "widgets/FormPage.h"

class DropDownField;
class QPushButton;

// "Отметить оплату" of an invoice: the day the money came (today to begin with), the project and
// the income category it goes to and the rouble account (those of the client's last payment to
// begin with). Saving books the income and links it to the invoice.
class InvoicePaymentPage final : public FormPage
{
    Q_OBJECT

public:
    explicit InvoicePaymentPage(const Invoice& invoice, QWidget* parent = nullptr);
    ~InvoicePaymentPage() override;

    void _setDate(QDate date);

protected:
    bool _validate() override;
    QFuture<void> _write() override;
    QString _savedNotice() const override;

private:
    void _load();
    void _pickDate();

    Invoice m_invoice;
    QDate m_date;
    QPushButton* m_dateButton;
    DropDownField* m_project;
    DropDownField* m_category;
    DropDownField* m_account;
};
