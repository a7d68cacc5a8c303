#pragma once

#include "OperationFormData.h"
#include "models/NewOperationData.h"
#include "models/Operation.h"
#include "widgets/FormPage.h"

#include <QDate>
#include <optional>

class DropDownField;
class QComboBox;
class QPushButton;
class SegmentedButtons;
class TextField;

// The editor of one operation, new or existing: kind, amount, account (which fixes the
// currency), currency, project, category of the kind, the payer of an income, date and
// description. Before an income would take the year past the regime's limit it asks first.
class AddOperationPage final : public FormPage
{
    Q_OBJECT

public:
    explicit AddOperationPage(const std::optional<Operation>& operation = std::nullopt,
                              std::optional<OperationKind> initialKind = std::nullopt, QWidget* parent = nullptr);
    ~AddOperationPage() override;

    // The text of a stored amount: whole without decimals (42000), otherwise two (12.50).
    static QString _formatAmountInput(double amount);

    void _reload() override;
    void _setKind(OperationKind kind);
    void _pickDate();

protected:
    bool _validate() override;
    void _saveValidated() override;
    QFuture<void> _write() override;
    QString _failurePrefix() const override { return QStringLiteral("Не удалось сохранить операцию: "); }

private:
    void _showForm(const OperationFormData& data);
    void _fillProjects();
    void _fillCategories();
    void _fillAccounts();
    void _fillCurrencies();
    void _onAccountChosen();
    void _showDate();
    NewOperationData _data() const;
    void _checkLimitThenWrite(const NewOperationData& data);

    std::optional<Operation> m_operation;
    OperationFormData m_data;
    OperationKind m_kind;
    QDate m_date;
    std::optional<qint64> m_projectId;
    std::optional<qint64> m_categoryId;
    QString m_currency;
    std::optional<qint64> m_accountId;
    std::optional<PayerType> m_payer;

    SegmentedButtons* m_kindSwitch = nullptr;
    TextField* m_amount = nullptr;
    DropDownField* m_accountField = nullptr;
    DropDownField* m_currencyField = nullptr;
    DropDownField* m_projectField = nullptr;
    DropDownField* m_categoryField = nullptr;
    DropDownField* m_payerField = nullptr;
    QPushButton* m_dateButton = nullptr;
    TextField* m_description = nullptr;
};
