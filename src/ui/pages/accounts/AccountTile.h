#pragma once

#include "models/Account.h"
#include "widgets/RowCard.h"

#include <functional>

class QStackedWidget;

// One account of the list with its balance, which the card asks for itself; a switched-off
// account is struck through, marked "Отключён" and tinted.
class AccountTile final : public RowCard
{
    Q_OBJECT

public:
    AccountTile(const Account& account, std::function<void()> onEdit, std::function<void()> onSwitchOff,
                QWidget* parent = nullptr);
    ~AccountTile() override;

    // The balance text once it has arrived; empty while it is computed.
    QString balanceText() const;

private:
    void _showBalance(double balance);
    void _showBalanceFailure(const QString& failure);

    Account m_account;
    QStackedWidget* m_balance;
};
