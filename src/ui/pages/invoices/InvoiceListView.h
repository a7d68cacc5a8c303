#pragma once

#include "widgets/CardListView.h"

class InvoiceListModel;

// The invoices as cards; the ⋮ menu offers "Открыть", "Сохранить PDF", "Печать", "Составить акт",
// "Отметить оплату" (an unpaid invoice) and "Удалить".
class InvoiceListView final : public CardListView
{
    Q_OBJECT

public:
    explicit InvoiceListView(InvoiceListModel* model, QWidget* parent = nullptr);
    ~InvoiceListView() override;

Q_SIGNALS:
    void pdfRequested(qint64 invoiceId);
    void printRequested(qint64 invoiceId);
    void actRequested(qint64 invoiceId);
    void paymentRequested(qint64 invoiceId);

protected:
    void _fillMenu(ActionMenu* menu, qint64 id) override;

private:
    InvoiceListModel* m_model;
};
