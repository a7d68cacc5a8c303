#pragma once

#include "import/CsvMapping.h"
#include "import/CsvTable.h"

#include "widgets/OverlayDialog.h"

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

// Asks which columns of a card bank's CSV hold the date, the amount (one signed column, or an
// income and an expense column), the description and the counterparty, over the first rows of
// the file. Over the window, without a nested event loop; Enter continues, Esc cancels.
class CsvMappingDialog final : public OverlayDialog
{
    Q_OBJECT

public:
    CsvMappingDialog(const CsvTable& table, const CsvMapping& initial, QWidget* parent = nullptr);
    ~CsvMappingDialog() override;

    CsvMapping mapping() const;

    // The rows the dialog shows of the file.
    static constexpr int previewRows = 5;

    // Opens the dialog over `context`; exactly one of the two runs, and only while `context` lives.
    static void ask(QWidget* context, const CsvTable& table, const CsvMapping& initial,
                    std::function<void(const CsvMapping&)> onChosen, std::function<void()> onCancelled);

private:
    QComboBox* _column(const QString& objectName, const QStringList& header, int current);
    void _amountChosen();
    void _pairChosen();
    void _check();

    QComboBox* m_date;
    QComboBox* m_amount;
    QComboBox* m_income;
    QComboBox* m_expense;
    QComboBox* m_description;
    QComboBox* m_counterparty;
    QComboBox* m_currency;
    QComboBox* m_status;
    QLabel* m_missing;
    QPushButton* m_confirm;
};
