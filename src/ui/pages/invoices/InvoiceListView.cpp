/*
 * Turns a choice in a card's menu into a signal that carries the invoice id and does none of the
 * work itself. The model is consulted while the menu is being filled, to decide which entries fit
 * the invoice.
 */
#include "InvoiceListView.h"

#include "InvoiceListModel.h"
#include "widgets/ActionMenu.h"

InvoiceListView::InvoiceListView(InvoiceListModel* model, QWidget* parent) : CardListView(model, parent), m_model(model)
{
    setObjectName(QStringLiteral("invoiceList"));
}

InvoiceListView::~InvoiceListView() = default;

void InvoiceListView::_fillMenu(ActionMenu* menu, qint64 id)
{
    menu->addAction(QStringLiteral("Открыть"), this, [this, id] { Q_EMIT editRequested(id); });
    menu->addAction(QStringLiteral("Сохранить PDF"), this, [this, id] { Q_EMIT pdfRequested(id); });
    menu->addAction(QStringLiteral("Печать"), this, [this, id] { Q_EMIT printRequested(id); });
    menu->addAction(QStringLiteral("Составить акт"), this, [this, id] { Q_EMIT actRequested(id); });
    // An id the model no longer has gets no payment entry, and neither does an invoice already
    // linked to a payment.
    const std::optional<Invoice> invoice = m_model->find(id);
    if (invoice && !invoice->paymentOperationId)
        menu->addAction(QStringLiteral("Отметить оплату"), this, [this, id] { Q_EMIT paymentRequested(id); });
    ActionMenu::setDestructive(
        menu->addAction(QStringLiteral("Удалить"), this, [this, id] { Q_EMIT deleteRequested(id); }));
}
