#pragma once

#include "OperationEditorPage.h"
#include "models/NewOperationData.h"
#include "models/Operation.h"

#include <QDate>
#include <QFuture>
#include <QVariantMap>
#include <optional>

class DropDownField;
class QPushButton;
class TextField;

// The editor of one operation, new (blank or a copy of another) or existing: kind, amount, account (which fixes the
// currency), currency with the rouble rate of the day for another currency, project, category of
// the kind, the payer of an income, date and description. Before an income would take the year past the regime's limit
// it asks first.
class AddOperationPage final : public OperationEditorPage
{
    Q_OBJECT

public:
    explicit AddOperationPage(const std::optional<Operation>& operation = std::nullopt,
                              std::optional<OperationKind> initialKind = std::nullopt, QWidget* parent = nullptr);
    // A new operation filled in as `operation` is, dated today ("Дублировать").
    static AddOperationPage* duplicateOf(const Operation& operation);
    ~AddOperationPage() override;

    // The edited operation as it was stored before this page saved it; nothing before a save or
    // for a new operation.
    std::optional<QVariantMap> storedBefore() const;

    void _pickDate();

protected:
    void _addFields() override;
    void _kindChanged() override;
    void _saveComplete() override;
    QFuture<void> _write() override;
    // An edit's notice is the opener's, which offers to undo it (storedBefore).
    QString _savedNotice() const override { return m_editing ? QString() : QStringLiteral("Операция сохранена"); }
    QString _failurePrefix() const override { return QStringLiteral("Не удалось сохранить операцию: "); }
    void _currencyChanged() override;
    std::optional<qint64> _edited() const override;
    bool _validateOwn() override;

private:
    AddOperationPage(const std::optional<Operation>& operation, std::optional<OperationKind> initialKind, bool editing,
                     QWidget* parent);
    void _fillAccounts();
    void _onAccountChosen();
    void _showDate();
    // "Курс" for an operation in another currency: its kept rate, else today's; hidden for roubles.
    void _showRate();
    NewOperationData _data() const;
    void _checkLimitThenWrite(const NewOperationData& data);

    std::optional<Operation> m_operation; // the one edited, or the one a new operation copies
    bool m_editing = false;
    QFuture<QVariantMap> m_before; // read on the worker just before the edit is written
    QDate m_date;
    std::optional<qint64> m_accountId;
    std::optional<PayerType> m_payer;

    DropDownField* m_accountField = nullptr;
    DropDownField* m_payerField = nullptr;
    QPushButton* m_dateButton = nullptr;
    TextField* m_rate = nullptr;
    TextField* m_document = nullptr;
    TextField* m_description = nullptr;
};
