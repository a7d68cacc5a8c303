#pragma once

#include "models/CategoryShare.h"
#include "models/MonthlyVolume.h"

#include <QWidget>

class QFrame;
class QVBoxLayout;
class TabButton;

// The card "Аналитика": this month's expenses or incomes by category ("Категории", with its own
// "Расходы" / "Доходы" switch) or income and expense over six months ("Динамика"), one tab at a
// time, "Категории" with the expenses first.
class DashboardAnalyticsSection final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int chartHeight = 240;

    DashboardAnalyticsSection(const QList<CategoryShare>& expenseShares, const QList<CategoryShare>& incomeShares,
                              const QList<MonthlyVolume>& volumes, const QString& currencySymbol,
                              QWidget* parent = nullptr);
    ~DashboardAnalyticsSection() override;

    int tab() const { return m_tab; }
    void _setTab(int tab);
    bool showsIncomes() const { return m_incomes; }
    void _showIncomes(bool incomes);
    QWidget* chart() const { return m_chart; }

private:
    QFrame* _segments(TabButton* first, TabButton* second, const QString& name);
    void _showChart();

    QList<CategoryShare> m_expenseShares;
    QList<CategoryShare> m_incomeShares;
    QList<MonthlyVolume> m_volumes;
    QString m_currencySymbol;
    int m_tab = 0;
    bool m_incomes = false;
    QFrame* m_kindSwitch;
    TabButton* m_expensesTab;
    TabButton* m_incomesTab;
    TabButton* m_categoriesTab;
    TabButton* m_dynamicsTab;
    QVBoxLayout* m_area;
    QWidget* m_chart = nullptr;
};
