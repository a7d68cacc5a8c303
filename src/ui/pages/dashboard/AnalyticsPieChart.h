#pragma once

#include "models/CategoryShare.h"

#include <QWidget>

class QChartView;
class QLabel;
class QPieSeries;
class QVBoxLayout;

// The month's expenses by category as a ring with the total in its centre and a scrolling
// legend beside it. Hovering a section (as the chart reports it) thickens it and highlights its
// legend row.
class AnalyticsPieChart final : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal holeRadius = 55;
    static constexpr qreal thickness = 16;
    static constexpr qreal touchedThickness = 22;
    static constexpr int animationMs = 150;

    AnalyticsPieChart(const QList<CategoryShare>& shares, const QString& currencySymbol, QWidget* parent = nullptr);
    ~AnalyticsPieChart() override;

    // "#RRGGBB" as an opaque colour.
    static QColor _colorFromHex(const QString& text);
    // A category's share as its legend row shows it: "67 %", "<1 %" for a sliver.
    static QString shareText(double percent);

    int touchedIndex() const { return m_touchedIndex; }
    void _setTouchedIndex(int index);
    QChartView* chartView() const { return m_view; }
    // The thicker series under the ring that shows the touched section (its sections match the ring's).
    QPieSeries* touchSeries() const { return m_touch; }
    QPieSeries* ringSeries() const { return m_ring; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _buildChart(const QString& currencySymbol);
    QWidget* _legend();
    void _applySizes();
    void _placeCentre();
    void _applyColors();

    QList<CategoryShare> m_shares;
    int m_touchedIndex = -1;
    QChartView* m_view = nullptr;
    QPieSeries* m_ring = nullptr;
    QPieSeries* m_touch = nullptr;
    QWidget* m_centre = nullptr;
    QList<QWidget*> m_legendRows;
};
