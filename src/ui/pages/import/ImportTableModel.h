#pragma once

#include "import/ImportCandidate.h"
#include "import/ImportPlanner.h"
#include "models/Client.h"
#include "models/Invoice.h"

#include <QAbstractTableModel>
#include <QHash>

// The payments of a statement as rows to tick and adjust before the import: tick, date,
// direction, amount, counterparty (the client's name where it is one), purpose, project,
// category, payer type and the invoice an income pays. Project, category and invoice are
// editable (their edit role is the id, 0 for no invoice); duplicates and transfers are greyed,
// rows without a rule marked.
class ImportTableModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        Tick,
        Date,
        Direction,
        Amount,
        Counterparty,
        Purpose,
        ProjectColumn,
        CategoryColumn,
        Payer,
        InvoiceColumn,
        ColumnCount
    };

    ImportTableModel(BankStatement statement, QList<ImportCandidate> candidates, ImportPlanner::Reference reference,
                     QObject* parent = nullptr);
    ~ImportTableModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const ImportCandidate& candidate(int row) const { return m_candidates[row]; }
    const BankDocument& document(int row) const { return _document(m_candidates[row]); }
    const ImportPlanner::Reference& reference() const { return m_reference; }
    // The choices of the project or category column for `row`: (name, id).
    QList<std::pair<QString, qint64>> choices(int row, int column) const;
    void toggle(int row);
    // What a rule made from `row` looks for: its counterparty, else its purpose.
    QString ruleText(int row) const;
    // Gives the rule made from `source` to that row and to the rows still waiting for one
    // that it matches and fits; the rows other rules have set keep theirs in this preview.
    void applyRule(const ImportRule& rule, int source);
    // The clients the counterparties are found among and the invoices the incomes may pay.
    void setLinks(const QList<Client>& clients, const QList<Invoice>& unpaid);
    // Whether the row's counterparty is a client already.
    bool hasClient(int row) const { return m_candidates[row].clientId.has_value(); }
    // `client` (just added) is the counterparty of `row` and of every row with its ИНН.
    void addClient(const Client& client, int row);
    // The ticked rows as they will be stored.
    QList<NewOperationData> selected() const;
    struct Selection
    {
        int count = 0;
        double income = 0;
        double expense = 0;
    };
    // How many rows are ticked and what they add up to, by kind.
    Selection selection() const;

Q_SIGNALS:
    void selectionChanged();

private:
    QString _counterparty(const ImportCandidate& c) const;
    static QString _invoiceTitle(const Invoice& invoice);
    void _payInvoice(int row, qint64 invoiceId);
    void _changed(int row);

    const BankDocument& _document(const ImportCandidate& c) const { return m_statement.documents.at(c.document); }

    BankStatement m_statement;
    QList<ImportCandidate> m_candidates;
    ImportPlanner::Reference m_reference;
    QHash<qint64, QString> m_projectNames;
    QHash<qint64, QString> m_categoryNames;
    QHash<qint64, QString> m_clientNames;
    QList<Invoice> m_unpaid;
};
