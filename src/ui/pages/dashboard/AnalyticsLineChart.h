#pragma once

#include "models/MonthlyVolume.h"

#include <QWidget>

class QAreaSeries;
class QCategoryAxis;
class QChartView;
class QValueAxis;

// Income and expense of the last months as two lines with dots and a faint fill, the months
// under them and a legend below; no grid, no frame.
class AnalyticsLineChart final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int animationMs = 150;

    explicit AnalyticsLineChart(const QList<MonthlyVolume>& volumes, QWidget* parent = nullptr);
    ~AnalyticsLineChart() override;

    // The top of the vertical range: 1.15 × the largest amount, or 100 when everything is 0.
    static double rangeTop(const QList<MonthlyVolume>& volumes);

    QChartView* chartView() const { return m_view; }
    QValueAxis* verticalAxis() const { return m_y; }
    QCategoryAxis* monthAxis() const { return m_x; }
    QAreaSeries* incomeSeries() const { return m_income; }
    QAreaSeries* expenseSeries() const { return m_expense; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QAreaSeries* _series(const QString& name, bool income);
    QWidget* _legend();
    void _applyColors();

    QList<MonthlyVolume> m_volumes;
    QChartView* m_view = nullptr;
    QValueAxis* m_y = nullptr;
    QCategoryAxis* m_x = nullptr;
    QAreaSeries* m_income = nullptr;
    QAreaSeries* m_expense = nullptr;
    QWidget* m_legend = nullptr;
};
