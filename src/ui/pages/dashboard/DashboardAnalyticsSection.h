#pragma once

#include "models/CategoryShare.h"
#include "models/MonthlyVolume.h"

#include <QWidget>

class QVBoxLayout;
class TabButton;

// The card "Аналитика": this month's expenses by category ("Категории") or income and expense
// over six months ("Динамика"), one tab at a time, "Категории" first.
class DashboardAnalyticsSection final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int chartHeight = 240;

    DashboardAnalyticsSection(const QList<CategoryShare>& shares, const QList<MonthlyVolume>& volumes,
                              const QString& currencySymbol, QWidget* parent = nullptr);
    ~DashboardAnalyticsSection() override;

    int tab() const { return m_tab; }
    void _setTab(int tab);
    QWidget* chart() const { return m_chart; }

private:
    QList<CategoryShare> m_shares;
    QList<MonthlyVolume> m_volumes;
    QString m_currencySymbol;
    int m_tab = 0;
    TabButton* m_categoriesTab;
    TabButton* m_dynamicsTab;
    QVBoxLayout* m_area;
    QWidget* m_chart = nullptr;
};
