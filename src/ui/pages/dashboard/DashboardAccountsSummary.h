#pragma once

#include "models/Account.h"

#include <QWidget>

// The active accounts with their balances under the title "Счета и кошельки"; nothing at all
// without accounts. Each row asks for its own balance and shows 0 until it arrives.
class DashboardAccountsSummary final : public QWidget
{
    Q_OBJECT

public:
    explicit DashboardAccountsSummary(const QList<Account>& accounts, QWidget* parent = nullptr);
    ~DashboardAccountsSummary() override;

private:
    QWidget* _row(const Account& account);
};
