#pragma once

#include "models/DashboardSummary.h"

#include <QFrame>
#include <functional>

class QLabel;

// The all-time balance on a dark teal panel, with the quick "Доход" and "Расход" entries.
class BalanceHero final : public QFrame
{
    Q_OBJECT

public:
    BalanceHero(const DashboardSummary& summary, std::function<void()> onIncome, std::function<void()> onExpense,
                QWidget* parent = nullptr);
    ~BalanceHero() override;

    QString balanceText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_balance;
};
