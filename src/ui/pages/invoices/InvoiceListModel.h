#pragma once

#include "models/Invoice.h"

#include <QAbstractListModel>
#include <QDate>
#include <QHash>

// The invoices of the list, newest first, with their clients' names; shown are those of the
// chosen year and status (all of them to begin with). A status depends on the day: `today` is
// the day the list was loaded.
class InvoiceListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    enum class StatusFilter
    {
        All,
        Issued,
        Overdue,
        Paid
    };

    explicit InvoiceListModel(QObject* parent = nullptr);
    ~InvoiceListModel() override;

    void setInvoices(const QList<Invoice>& invoices, const QHash<qint64, QString>& clientNames, QDate today);
    void setFilter(std::optional<int> year, StatusFilter status);

    // Every invoice loaded, and those shown.
    const QList<Invoice>& invoices() const { return m_invoices; }
    QList<Invoice> shown() const;
    std::optional<Invoice> find(qint64 id) const;
    QString clientName(qint64 clientId) const { return m_clientNames.value(clientId); }
    // The years invoices were made in, newest first.
    QList<int> years() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    bool _matches(const Invoice& invoice) const;
    void _refilter();

    QList<Invoice> m_invoices;
    QHash<qint64, QString> m_clientNames;
    QList<qsizetype> m_shown;
    QDate m_today;
    std::optional<int> m_year;
    StatusFilter m_status = StatusFilter::All;
};
