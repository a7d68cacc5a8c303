#pragma once

#include "models/Account.h"
#include "models/Currency.h"
#include "widgets/FormPage.h"

#include <optional>

class QComboBox;
class Switch;
class TextField;

// Adds an account in a chosen currency, or edits one (its currency then stays). The currency
// list is loaded when the form opens; saving waits for it.
class AccountFormPage final : public FormPage
{
    Q_OBJECT

public:
    explicit AccountFormPage(const std::optional<Account>& account, QWidget* parent = nullptr);
    ~AccountFormPage() override;

    void _reload() override;

protected:
    bool _validate() override;
    QFuture<void> _write() override;

private:
    void _showFields(const QList<Currency>& currencies, const QString& baseCode);

    std::optional<Account> m_account;
    TextField* m_name = nullptr;
    QComboBox* m_currency = nullptr;
    TextField* m_balance = nullptr;
    Switch* m_active = nullptr;
};
