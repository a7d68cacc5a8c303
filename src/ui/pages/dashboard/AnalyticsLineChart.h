#pragma once

#include "models/MonthlyVolume.h"

#include <QWidget>

class QAreaSeries;
class QCategoryAxis;
class QChartView;
class QValueAxis;

// Income and expense of the last months as two lines with dots and a faint fill, the months
// under them, the amounts beside them on faint lines, and a legend below; the pointer on a line
// shows that month's amount.
class AnalyticsLineChart final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int animationMs = 150;
    static constexpr int amountSteps = 4;

    AnalyticsLineChart(const QList<MonthlyVolume>& volumes, const QString& currencySymbol, QWidget* parent = nullptr);
    ~AnalyticsLineChart() override;

    // The top of the vertical range: at least 1.15 × the largest amount (100 when everything is
    // 0), rounded up so that its four steps are round numbers (2 000 → 2 400: 600 a step).
    static double rangeTop(const QList<MonthlyVolume>& volumes);

    QChartView* chartView() const { return m_view; }
    QValueAxis* verticalAxis() const { return m_y; }
    QCategoryAxis* monthAxis() const { return m_x; }
    QAreaSeries* incomeSeries() const { return m_income; }
    QAreaSeries* expenseSeries() const { return m_expense; }
    // What the pointer shows now ("Доходы, Сен: 1 000,00 ₽"), empty off the lines.
    QString hoverText() const { return m_hoverText; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QAreaSeries* _series(const QString& name, bool income);
    QWidget* _legend();
    void _applyColors();
    void _hover(bool income, const QPointF& point, bool state);

    QList<MonthlyVolume> m_volumes;
    QString m_currencySymbol;
    QString m_hoverText;
    QChartView* m_view = nullptr;
    QValueAxis* m_y = nullptr;
    QCategoryAxis* m_x = nullptr;
    QAreaSeries* m_income = nullptr;
    QAreaSeries* m_expense = nullptr;
    QWidget* m_legend = nullptr;
};
