#pragma once

#include "models/CategoryShare.h"

#include <QWidget>

class RingView;

// The month's expenses (or incomes) by category as a ring with the total in its centre and a
// scrolling legend beside it. Pointing at a section thickens it and highlights its legend row.
class AnalyticsPieChart final : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal holeRadius = 55;
    static constexpr qreal thickness = 16;
    static constexpr qreal touchedThickness = 22;

    // `caption` names what is shared out ("Расходы", "Доходы") in the ring's centre.
    AnalyticsPieChart(const QList<CategoryShare>& shares, const QString& currencySymbol, const QString& caption,
                      QWidget* parent = nullptr);
    ~AnalyticsPieChart() override;

    // "#RRGGBB" as an opaque colour.
    static QColor _colorFromHex(const QString& text);
    // A category's share as its legend row shows it: "67 %", "<1 %" for a sliver.
    static QString shareText(double percent);

    int touchedIndex() const { return m_touchedIndex; }
    void _setTouchedIndex(int index);
    RingView* ringView() const { return m_ring; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _buildRing(const QString& currencySymbol, const QString& caption);
    QWidget* _legend();
    void _placeCentre();
    void _applyColors();

    QList<CategoryShare> m_shares;
    int m_touchedIndex = -1;
    RingView* m_ring = nullptr;
    QWidget* m_centre = nullptr;
    QList<QWidget*> m_legendRows;
};
