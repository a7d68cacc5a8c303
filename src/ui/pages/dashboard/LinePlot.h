#pragma once

#include "models/MonthlyVolume.h"

#include <QColor>
#include <QList>
#include <QWidget>

// Income and expense of the last months as two lines with dots and a faint fill down to 0, the
// months under them and the amounts beside them on faint lines. Painted by hand: two lines need
// no chart library, and the application's Windows build carries none.
class LinePlot final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int amountSteps = 4;

    LinePlot(const QList<MonthlyVolume>& volumes, QWidget* parent = nullptr);
    ~LinePlot() override;

    // The top of the vertical range: at least 1.15 × the largest amount (100 when everything is
    // 0), rounded up so that its four steps are round numbers (2 000 → 2 400: 600 a step).
    static double rangeTop(const QList<MonthlyVolume>& volumes);

    void setColors(const QColor& income, const QColor& expense, const QColor& muted);
    double top() const { return m_top; }
    QStringList monthLabels() const;
    // Where month `month`'s point of the line is drawn.
    QPointF position(bool income, int month) const;
    // The point under `at` as its line and month, or month -1.
    std::pair<bool, int> pointAt(QPointF at) const;

    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void pointed(bool income, int month); // month -1: off the points

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRectF _plotArea() const;
    QString _amountLabel(int step) const;
    void _paintGrid(QPainter& painter, const QRectF& area) const;
    void _paintLine(QPainter& painter, const QRectF& area, bool income) const;

    QList<MonthlyVolume> m_volumes;
    double m_top = 100;
    QColor m_income;
    QColor m_expense;
    QColor m_muted;
};
