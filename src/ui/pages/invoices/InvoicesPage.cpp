/*
 * Shows the invoices with a year and status filter, a count and sum, and opens the forms and
 * actions for a single one. _reload() fetches invoices and clients together, hands them to the
 * model and rebuilds the years; _applyFilter() passes the chosen filter to the model, and _show()
 * then brings the summary, the visibility and the empty states in line with it. Card actions
 * arrive as signals with an id and go through _withInvoice(), which looks the invoice up anew. The
 * list, the summary and the Excel export read the same filtered set from the model.
 */
#include "InvoicesPage.h"

#include "ActFormPage.h"
#include "InvoiceDocumentExport.h"
#include "InvoiceFormPage.h"
#include "InvoiceListModel.h"
#include "InvoiceListView.h"
#include "InvoicePaymentPage.h"
#include "async/JoinFutures.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "format/AppFormat.h"
#include "theme/Icons.h"
#include "widgets/Buttons.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DropDownBox.h"
#include "widgets/EmptyState.h"
#include "widgets/Notices.h"
#include "widgets/SegmentedButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

InvoicesPage::InvoicesPage(QWidget* parent)
    : ListPage(QStringLiteral("Счета на оплату"), QStringLiteral("Новый счёт"), parent)
{
    setObjectName(QStringLiteral("invoicesPage"));
    m_model = new InvoiceListModel(this);
    m_list = new InvoiceListView(m_model);
    m_documents = new InvoiceDocumentExport(this);
    connect(m_list, &InvoiceListView::editRequested, this, &InvoicesPage::_open);
    connect(m_list, &InvoiceListView::deleteRequested, this, &InvoicesPage::_delete);
    connect(m_list, &InvoiceListView::actRequested, this, &InvoicesPage::_openAct);
    connect(m_list, &InvoiceListView::paymentRequested, this, &InvoicesPage::_openPayment);
    // PDF and print take the invoice from the model at the moment of the request, so they work on
    // the data of the latest load.
    connect(m_list, &InvoiceListView::pdfRequested, this,
            [this](qint64 id) { _withInvoice(id, [this](const Invoice& invoice) { m_documents->save(invoice); }); });
    connect(m_list, &InvoiceListView::printRequested, this,
            [this](qint64 id) { _withInvoice(id, [this](const Invoice& invoice) { m_documents->print(invoice); }); });
    m_filters = _filterBar();
    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("invoiceSummary"));
    m_summary->setProperty("textRole", QStringLiteral("muted"));
    m_summary->setWordWrap(true);
    // The filter bar, the summary and the list must exist before _reload(), whose answer ends in
    // _show() and touches each of them.
    setFillChild(m_list);
    _reload();
}

InvoicesPage::~InvoicesPage() = default;

QWidget* InvoicesPage::_filterBar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("invoiceFilters"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_year = new DropDownBox(bar);
    m_year->setObjectName(QStringLiteral("invoiceYearCombo"));
    m_year->setAccessibleName(QStringLiteral("Год"));
    // The first entry has no data, which _applyFilter() reads as no year filter.
    m_year->addItem(QStringLiteral("Все годы"));
    // The activated signal comes from the user's choice and not from changes made in code, so
    // rebuilding the years in _reload() does not run the filter at each step.
    connect(m_year, &QComboBox::activated, this, [this] { _applyFilter(); });
    // The order of the segments must follow InvoiceListModel::StatusFilter, because _applyFilter()
    // casts the index straight to it: index 2 is "Просрочены" and also Overdue. A segment inserted
    // or moved here needs the same change in the enum.
    m_status = new SegmentedButtons({{QStringLiteral("allStatus"), QStringLiteral("Все"), 0},
                                     {QStringLiteral("issuedStatus"), QStringLiteral("Выставлены"), 0},
                                     {QStringLiteral("overdueStatus"), QStringLiteral("Просрочены"), 0},
                                     {QStringLiteral("paidStatus"), QStringLiteral("Оплачены"), 0}},
                                    bar);
    connect(m_status, &SegmentedButtons::currentChanged, this, [this] { _applyFilter(); });
    m_export = Buttons::text(QStringLiteral("В Excel"), Icons::tableChart, bar);
    m_export->setObjectName(QStringLiteral("exportInvoicesButton"));
    connect(m_export, &QPushButton::clicked, this, &InvoicesPage::_exportWorkbook);
    row->addWidget(m_year);
    row->addWidget(m_status, 1);
    row->addWidget(m_export);
    return bar;
}

QList<QWidget*> InvoicesPage::_stayingChildren() const
{
    // The list is hidden while a card stands in its place, and its summary with it.
    return {m_filters, m_summary, m_list};
}

void InvoicesPage::_reload()
{
    AppDatabase& db = AppDatabase::instance();
    using Parts = std::tuple<QList<Invoice>, QList<Client>>;
    // The names are needed together with the invoices, since the model puts the client's name on
    // each card.
    _showNewest(joinFutures(db.getInvoices(), db.getClients()), [this](const Parts& parts) {
        QHash<qint64, QString> names;
        for (const Client& client : std::get<1>(parts))
            names.insert(client.id, client.name);
        m_model->setInvoices(std::get<0>(parts), names, Clock::now().date());
        // The years offered are those invoices were made in; the chosen one stays while it has any.
        const QVariant chosen = m_year->currentData();
        // Removal stops at one entry so that "Все годы" stays at index 0; the years follow it from
        // index 1, newest first.
        while (m_year->count() > 1)
            m_year->removeItem(1);
        for (int year : m_model->years())
            m_year->addItem(QString::number(year), year);
        // findData() gives -1 when the chosen year has no invoices left, and std::max turns that
        // into 0, "Все годы". With 2025 and 2024 on offer, a kept choice of 2024 lands on index 2.
        m_year->setCurrentIndex(std::max(m_year->findData(chosen), 0));
        _applyFilter();
    });
}

void InvoicesPage::_applyFilter()
{
    const QVariant year = m_year->currentData();
    m_model->setFilter(year.isValid() ? std::optional(year.toInt()) : std::nullopt,
                       InvoiceListModel::StatusFilter(m_status->currentIndex()));
    _show();
}

// Tells two kinds of emptiness apart: with no invoices loaded the filters and the summary are
// hidden too, while an empty filter result keeps them so that the user can choose differently.
void InvoicesPage::_show()
{
    const QList<Invoice> shown = m_model->shown();
    const bool none = m_model->invoices().isEmpty();
    m_filters->setVisible(!none);
    m_summary->setVisible(!none);
    m_list->setVisible(!shown.isEmpty());
    m_export->setEnabled(!shown.isEmpty());
    // The sum stays in whole kopecks until it is shown, so adding up many invoices gathers no
    // rounding error: 150000 and 250050 make 400050, shown from 4000.5 roubles.
    qint64 total = 0;
    for (const Invoice& invoice : shown)
        total += invoice.totalKopecks();
    m_summary->setText(
        QStringLiteral("%1 %2 на %3")
            .arg(shown.size())
            .arg(countForm(shown.size(), QStringLiteral("счёт"), QStringLiteral("счёта"), QStringLiteral("счетов")))
            .arg(formatMoney(QStringLiteral("₽"), double(total) / 100)));
    if (none) {
        setChildren(_stayingChildren() << new EmptyState(Icons::receiptLong, QStringLiteral("Счетов пока нет"),
                                                         QStringLiteral("Выставьте первый счёт клиенту: кнопка «+» "
                                                                        "вверху.")));
    } else if (shown.isEmpty()) {
        setChildren(_stayingChildren() << new EmptyState(Icons::search, QStringLiteral("Ничего не найдено"),
                                                         QStringLiteral("Выберите другой год или статус.")));
    } else {
        setChildren(_stayingChildren());
    }
}

// The invoice handed to the action lives only for the duration of the call; an action that
// finishes later must copy what it needs.
void InvoicesPage::_withInvoice(qint64 id, const std::function<void(const Invoice&)>& act)
{
    // An invoice no longer listed (the list changed meanwhile) is left alone.
    if (const std::optional<Invoice> invoice = m_model->find(id))
        act(*invoice);
}

void InvoicesPage::_openNew()
{
    _openForm(new InvoiceFormPage(std::nullopt));
}

void InvoicesPage::_open(qint64 id)
{
    _withInvoice(id, [this](const Invoice& invoice) { _openForm(new InvoiceFormPage(invoice)); });
}

void InvoicesPage::_openAct(qint64 id)
{
    _withInvoice(id, [this](const Invoice& invoice) { _openForm(new ActFormPage(invoice)); });
}

void InvoicesPage::_openPayment(qint64 id)
{
    _withInvoice(id, [this](const Invoice& invoice) { _openForm(new InvoicePaymentPage(invoice)); });
}

void InvoicesPage::_delete(qint64 id)
{
    _withInvoice(id, [this](const Invoice& invoice) {
        // A paid invoice gets its own wording, because the income booked for it outlives the
        // invoice and the user should know that before agreeing.
        const QString text = invoice.paymentOperationId
                                 ? QStringLiteral("Счёт № %1 удалится; доход, которым он оплачен, останется.")
                                 : QStringLiteral("Счёт № %1 и его строки удалятся.");
        // The id is copied into the callback because the invoice reference ends with
        // _withInvoice(), while the answer to the dialog may come later.
        ConfirmDialog::ask(this, QStringLiteral("Удалить счёт?"), text.arg(invoice.number), QStringLiteral("Удалить"),
                           [this, id = invoice.id] { _runThenReload(AppDatabase::instance().deleteInvoice(id)); });
    });
}

void InvoicesPage::_exportWorkbook()
{
    // Exports the filtered invoices, the same ones the summary counts; _show() disables the button
    // when there are none.
    deliver(
        this, AppDatabase::instance().exportInvoicesWorkbook(m_model->shown()),
        [this](const QString& path) { showSavedFileNotice(this, QStringLiteral("Счета сохранены в Excel"), path); },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось выгрузить счета: "), failure);
        });
}
