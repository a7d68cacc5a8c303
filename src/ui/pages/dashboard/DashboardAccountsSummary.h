#pragma once

#include "models/Account.h"

#include <QHash>
#include <QWidget>

// The active accounts with their balances under the title "Счета и кошельки"; nothing at all
// without accounts. A balance is the opening balance plus the account's `movements` (incomes
// minus the rest, as stored), which the page's totals bring along.
class DashboardAccountsSummary final : public QWidget
{
    Q_OBJECT

public:
    DashboardAccountsSummary(const QList<Account>& accounts, const QHash<qint64, double>& movements,
                             QWidget* parent = nullptr);
    ~DashboardAccountsSummary() override;

private:
    QWidget* _row(const Account& account, double balance);
};
