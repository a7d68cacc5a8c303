#pragma once

#include "models/TaxPayment.h"
#include "widgets/FormPage.h"

#include <QDate>

class QPushButton;

// "Отметить оплату" of one payment of a year's calendar: the amount paid (the payment's amount
// to begin with, under the operation editor's amount rules) and the day (today to begin with,
// through the date picker). Editing an existing mark starts from it.
class TaxPaymentMarkPage final : public FormPage
{
    Q_OBJECT

public:
    TaxPaymentMarkPage(int year, const TaxPayment& payment, QWidget* parent = nullptr);
    ~TaxPaymentMarkPage() override;

    void _pickDate();
    QDate date() const { return m_date; }

protected:
    bool _validate() override;
    QFuture<void> _write() override;

private:
    void _showDate();

    int m_year;
    TaxPayment m_payment;
    QDate m_date;
    TextField* m_amount;
    QPushButton* m_dateButton;
};
