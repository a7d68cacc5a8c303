#pragma once

#include "import/BankStatement.h"
#include "widgets/AppPage.h"

class ImportTableModel;
class QLabel;
class QPushButton;
class QTableView;

// "Импорт выписки": the payments of a bank statement with the project, category and payer type
// already filled in by the user's rules, to untick and adjust, then imported in one go.
class ImportPage final : public AppPage
{
    Q_OBJECT

public:
    explicit ImportPage(const QString& file, QWidget* parent = nullptr);
    ~ImportPage() override;

    void _reload() override;
    void _import();
    ImportTableModel* model() const { return m_model; }
    QTableView* table() const { return m_table; }

Q_SIGNALS:
    // The rows were stored; their ids, for the undo.
    void imported(const QList<qint64>& ids);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _plan(const BankStatement& statement);
    void _show(ImportTableModel* model, const BankStatement& statement);
    void _showTotals();

    QString m_file;
    ImportTableModel* m_model = nullptr;
    QTableView* m_table = nullptr;
    QLabel* m_totals = nullptr;
    QPushButton* m_importButton = nullptr;
};
