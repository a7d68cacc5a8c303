#pragma once

#include "models/MonthlyVolume.h"

#include <QWidget>

class LinePlot;

// Income and expense of the last months as two lines with dots and a faint fill, the months
// under them, the amounts beside them on faint lines, and a legend below; the pointer on a point
// shows that month's amount.
class AnalyticsLineChart final : public QWidget
{
    Q_OBJECT

public:
    AnalyticsLineChart(const QList<MonthlyVolume>& volumes, const QString& currencySymbol, QWidget* parent = nullptr);
    ~AnalyticsLineChart() override;

    LinePlot* plot() const { return m_plot; }
    // What the pointer shows now ("Доходы, Сен: 1 000,00 ₽"), empty off the points.
    QString hoverText() const { return m_hoverText; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* _legend();
    void _applyColors();
    void _hover(bool income, int month);

    QList<MonthlyVolume> m_volumes;
    QString m_currencySymbol;
    QString m_hoverText;
    LinePlot* m_plot = nullptr;
    QWidget* m_legend = nullptr;
};
