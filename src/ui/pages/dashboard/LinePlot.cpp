#include "LinePlot.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr qreal lineWidth = 3;
constexpr qreal dotRadius = 4;
constexpr qreal fillOpacity = 0.06;
constexpr qreal pointReach = 10; // how near the pointer must come to a point to show it
constexpr qreal margin = 0.2;    // a fifth of a month beside the first and last points

QFont sizedFont(int pixels, bool bold)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}
} // namespace

LinePlot::LinePlot(const QList<MonthlyVolume>& volumes, QWidget* parent)
    : QWidget(parent), m_volumes(volumes), m_top(rangeTop(volumes))
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus); // a picture: the keyboard has nothing to do there
}

LinePlot::~LinePlot() = default;

double LinePlot::rangeTop(const QList<MonthlyVolume>& volumes)
{
    double largest = 0;
    for (const MonthlyVolume& volume : volumes)
        largest = std::max({largest, volume.income, volume.expense});
    const double wanted = largest > 0 ? largest * 1.15 : 100;
    const double step = wanted / amountSteps;
    const double power = std::pow(10.0, std::floor(std::log10(step)));
    for (const double round : {1.0, 1.2, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0}) {
        if (round * power >= step * (1 - 1e-12))
            return round * power * amountSteps;
    }
    return wanted;
}

void LinePlot::setColors(const QColor& income, const QColor& expense, const QColor& muted)
{
    m_income = income;
    m_expense = expense;
    m_muted = muted;
    update();
}

QStringList LinePlot::monthLabels() const
{
    QStringList labels;
    for (const MonthlyVolume& volume : m_volumes)
        labels << volume.label;
    return labels;
}

QString LinePlot::_amountLabel(int step) const
{
    // Russian digit groups ("12 000").
    return QLocale(QLocale::Russian, QLocale::Russia).toString(m_top / amountSteps * step, 'f', 0);
}

QRectF LinePlot::_plotArea() const
{
    const QFontMetricsF amounts(sizedFont(10, false));
    qreal left = 0;
    for (int step = 0; step <= amountSteps; ++step)
        left = std::max(left, amounts.horizontalAdvance(_amountLabel(step)));
    const QFontMetricsF months(sizedFont(11, true));
    return QRectF(QPointF(left + 12, 12), QPointF(width() - 8, height() - months.height() - 10));
}

QPointF LinePlot::position(bool income, int month) const
{
    const QRectF area = _plotArea();
    const qreal span = std::max<qsizetype>(1, m_volumes.size() - 1) + 2 * margin;
    const double value = income ? m_volumes[month].income : m_volumes[month].expense;
    return {area.left() + (month + margin) / span * area.width(),
            area.bottom() - std::clamp(value / m_top, 0.0, 1.0) * area.height()};
}

std::pair<bool, int> LinePlot::pointAt(QPointF at) const
{
    std::pair<bool, int> nearest{true, -1};
    qreal best = pointReach;
    for (const bool income : {true, false}) {
        for (int month = 0; month < m_volumes.size(); ++month) {
            const QPointF offset = position(income, month) - at;
            const qreal distance = std::hypot(offset.x(), offset.y());
            if (distance <= best) {
                best = distance;
                nearest = {income, month};
            }
        }
    }
    return nearest;
}

QSize LinePlot::minimumSizeHint() const
{
    return {200, 140};
}

void LinePlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = _plotArea();
    _paintGrid(painter, area);
    _paintLine(painter, area, true);
    _paintLine(painter, area, false);
}

void LinePlot::_paintGrid(QPainter& painter, const QRectF& area) const
{
    QColor grid = m_muted;
    grid.setAlphaF(0.15);
    painter.setFont(sizedFont(10, false));
    for (int step = 0; step <= amountSteps; ++step) {
        const qreal y = area.bottom() - area.height() * step / amountSteps;
        painter.setPen(QPen(grid, 1));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(m_muted);
        painter.drawText(QRectF(0, y - 8, area.left() - 6, 16), Qt::AlignRight | Qt::AlignVCenter, _amountLabel(step));
    }
    painter.setFont(sizedFont(11, true));
    for (int month = 0; month < m_volumes.size(); ++month) {
        const qreal x = position(true, month).x();
        painter.drawText(QRectF(x - 40, area.bottom() + 6, 80, height() - area.bottom() - 6),
                         Qt::AlignHCenter | Qt::AlignTop, m_volumes[month].label);
    }
}

void LinePlot::_paintLine(QPainter& painter, const QRectF& area, bool income) const
{
    if (m_volumes.isEmpty())
        return;
    const QColor color = income ? m_income : m_expense;
    QPainterPath line(position(income, 0));
    for (int month = 1; month < m_volumes.size(); ++month)
        line.lineTo(position(income, month));
    QPainterPath fill = line;
    fill.lineTo(position(income, int(m_volumes.size()) - 1).x(), area.bottom());
    fill.lineTo(position(income, 0).x(), area.bottom());
    fill.closeSubpath();
    QColor faint = color;
    faint.setAlphaF(fillOpacity);
    painter.fillPath(fill, faint);
    QPen pen(color, lineWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.strokePath(line, pen);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (int month = 0; month < m_volumes.size(); ++month)
        painter.drawEllipse(position(income, month), dotRadius, dotRadius);
}

void LinePlot::mouseMoveEvent(QMouseEvent* event)
{
    const auto [income, month] = pointAt(event->position());
    Q_EMIT pointed(income, month);
    QWidget::mouseMoveEvent(event);
}

void LinePlot::leaveEvent(QEvent* event)
{
    Q_EMIT pointed(true, -1);
    QWidget::leaveEvent(event);
}
