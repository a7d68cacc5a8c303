/*
 * Holds the loaded invoices beside a list of positions of those that pass the filter, which
 * _refilter() rebuilds whenever the data or the filter changes. The view's rows go through those
 * positions, while find() and years() search the whole load, so a filtered-out invoice can still
 * be opened and its year stays on offer. Status follows from the payment link and the day given to
 * setInvoices(), not from the clock at painting time.
 */
#include "InvoiceListModel.h"

#include "format/AppFormat.h"
#include "theme/Icons.h"
#include "theme/Theme.h"
#include "widgets/CardListView.h"
#include "widgets/ListCardPainter.h"

#include <QSet>
#include <algorithm>

InvoiceListModel::InvoiceListModel(QObject* parent) : QAbstractListModel(parent) {}

InvoiceListModel::~InvoiceListModel() = default;

void InvoiceListModel::setInvoices(const QList<Invoice>& invoices, const QHash<qint64, QString>& clientNames,
                                   QDate today)
{
    // The positions in m_shown point into m_invoices, so both must change inside one reset: with
    // old positions over a shorter new list, data() would read past its end.
    beginResetModel();
    m_invoices = invoices;
    m_clientNames = clientNames;
    m_today = today;
    _refilter();
    endResetModel();
}

void InvoiceListModel::setFilter(std::optional<int> year, StatusFilter status)
{
    beginResetModel();
    m_year = year;
    m_status = status;
    _refilter();
    endResetModel();
}

// The year and the status must both fit; an unset year lets any year through.
bool InvoiceListModel::_matches(const Invoice& invoice) const
{
    if (m_year && invoice.year() != *m_year)
        return false;
    switch (m_status) {
    case StatusFilter::All:
        return true;
    case StatusFilter::Paid:
        return invoice.paymentOperationId.has_value();
    case StatusFilter::Overdue:
        return invoice.isOverdue(m_today);
    case StatusFilter::Issued:
        // Issued is the remainder: neither paid nor overdue on the load day.
        return !invoice.paymentOperationId && !invoice.isOverdue(m_today);
    }
    return true;
}

void InvoiceListModel::_refilter()
{
    m_shown.clear();
    for (qsizetype i = 0; i < m_invoices.size(); ++i) {
        if (_matches(m_invoices[i]))
            m_shown << i;
    }
}

QList<Invoice> InvoiceListModel::shown() const
{
    QList<Invoice> invoices;
    invoices.reserve(m_shown.size());
    for (qsizetype position : m_shown)
        invoices << m_invoices[position];
    return invoices;
}

std::optional<Invoice> InvoiceListModel::find(qint64 id) const
{
    for (const Invoice& invoice : m_invoices) {
        if (invoice.id == id)
            return invoice;
    }
    return std::nullopt;
}

QList<int> InvoiceListModel::years() const
{
    QSet<int> years;
    for (const Invoice& invoice : m_invoices)
        years.insert(invoice.year());
    QList<int> sorted(years.begin(), years.end());
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    return sorted;
}

int InvoiceListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list has no children, so a valid parent gets zero rows.
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant InvoiceListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Invoice& invoice = m_invoices[m_shown[index.row()]];
    const Theme& theme = Theme::current();
    // Payment is tested first, so a paid invoice keeps the income colour whatever isOverdue()
    // says.
    const QColor tone = invoice.paymentOperationId   ? theme.income
                        : invoice.isOverdue(m_today) ? theme.expense
                                                     : theme.primary;
    // Dividing after the conversion to double keeps the kopecks: 1234550 gives 12345.5 roubles,
    // where integer division would give 12345.
    const ListCardPainter::Content content{
        Icons::receiptLong, tone,
        QStringLiteral("Счёт № %1 от %2").arg(invoice.number).arg(invoice.date.toString(QStringLiteral("dd.MM.yyyy"))),
        invoice.statusLine(m_today) + QStringLiteral(" · ") + m_clientNames.value(invoice.clientId),
        formatMoney(QStringLiteral("₽"), double(invoice.totalKopecks()) / 100)};
    switch (role) {
    case CardListView::IdRole:
        return invoice.id;
    case CardListView::ContentRole:
        return QVariant::fromValue(content);
    case Qt::DisplayRole:
        return content.title;
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return content.spoken();
    default:
        return {};
    }
}
