#pragma once

#include "widgets/ListPage.h"

#include <memory>

class DropDownBox;
class InvoiceDocumentExport;
class InvoiceListModel;
class InvoiceListView;
class QLabel;
class QPushButton;
class SegmentedButtons;
struct Invoice;

// "Счета на оплату": the invoices, newest first, by year and status ("Выставлен", "Просрочен",
// "Оплачен"), with their count and sum; each opens its editor, and its menu makes the PDF, prints
// it, makes the act, books the payment or deletes it. The list as filtered goes to Excel.
class InvoicesPage final : public ListPage
{
    Q_OBJECT

public:
    explicit InvoicesPage(QWidget* parent = nullptr);
    ~InvoicesPage() override;

    void _reload() override;
    InvoiceListModel* model() const { return m_model; }
    void _exportWorkbook();

private:
    void _openNew() override;
    void _open(qint64 id);
    void _openAct(qint64 id);
    void _openPayment(qint64 id);
    void _delete(qint64 id);
    void _withInvoice(qint64 id, const std::function<void(const Invoice&)>& act);
    void _applyFilter();
    void _show();
    QWidget* _filterBar();
    QList<QWidget*> _stayingChildren() const override;

    InvoiceListModel* m_model;
    InvoiceListView* m_list;
    InvoiceDocumentExport* m_documents;
    QWidget* m_filters;
    DropDownBox* m_year;
    SegmentedButtons* m_status;
    QPushButton* m_export;
    QLabel* m_summary;
};
