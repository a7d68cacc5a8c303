#pragma once

#include "import/BankStatement.h"
#include "import/CsvMapping.h"
#include "import/CsvTable.h"
#include "import/ImportPlan.h"
#include "import/ImportRule.h"
#include "widgets/AppPage.h"

#include <functional>
#include <optional>

class ImportTableModel;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

// "Импорт выписки": the payments of a bank statement (1C exchange file, or a card bank's CSV
// once its columns are known) with the project, category and payer type already filled in by
// the user's rules, to untick and adjust, then imported in one go.
class ImportPage final : public AppPage
{
    Q_OBJECT

public:
    explicit ImportPage(const QString& file, QWidget* parent = nullptr);
    ~ImportPage() override;

    void _reload() override;
    void _import();
    // Keeps a rule made from the current row and gives it to the rows it matches.
    void _remember();
    // The current row's counterparty becomes a client, and every row with its ИНН is theirs.
    void _addClient();
    void _openRules();
    ImportTableModel* model() const { return m_model; }
    QTableView* table() const { return m_table; }
    QComboBox* accountChoice() const { return m_accountChoice; }

Q_SIGNALS:
    // The rows were stored; their ids, for the undo.
    // The rows written, and the first and the last of their days.
    void imported(const QList<qint64>& ids, QDate first, QDate last);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _mapColumns(const CsvTable& table);
    void _askColumns(const CsvMapping& initial, std::function<void()> onCancelled);
    void _build(const CsvMapping& mapping);
    void _keepMapping(const CsvMapping& mapping);
    void _plan(const BankStatement& statement);
    void _show(ImportTableModel* model, const ImportPlan& plan);
    QWidget* _summaryCard(const ImportPlan& plan);
    // "Счёт": the account the payments go to, suggested for the statement's bank account.
    QWidget* _accountRow(const ImportPlan& plan, QWidget* parent);
    std::optional<qint64> _chosenAccount() const;
    QTableView* _table(ImportTableModel* model);
    void _showTotals();
    void _showCurrent();
    // How many rows have no rule, are already in the ledger, or move money between own accounts.
    void _showFlags();

    QString m_file;
    ImportTableModel* m_model = nullptr;
    QTableView* m_table = nullptr;
    QLabel* m_totals = nullptr;
    QLabel* m_flags = nullptr;
    QPushButton* m_importButton = nullptr;
    QPushButton* m_rememberButton = nullptr;
    QPushButton* m_clientButton = nullptr;
    QComboBox* m_accountChoice = nullptr;
    QString m_accountKey;
    QList<ImportRule> m_rules;
    // A card bank's CSV: the table, its mapping in use and the kept layouts as read.
    std::optional<CsvTable> m_csv;
    bool m_csvComplete = false; // m_csv holds every row, not only the preview
    CsvMapping m_mapping;
    QString m_layouts;
};
