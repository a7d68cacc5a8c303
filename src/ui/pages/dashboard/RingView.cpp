#include "RingView.h"

#include "AnalyticsPieChart.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

RingView::RingView(const QList<double>& values, QWidget* parent) : QWidget(parent), m_values(values)
{
    for (const double value : values)
        m_total += std::max(0.0, value);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus); // a picture: the keyboard has nothing to do there
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

RingView::~RingView() = default;

void RingView::setColors(const QList<QColor>& colors, const QColor& card)
{
    m_colors = colors;
    m_card = card;
    update();
}

void RingView::setTouched(int index)
{
    if (index == m_touched)
        return;
    m_touched = index;
    update();
}

qreal RingView::outerRadius(int index) const
{
    return AnalyticsPieChart::holeRadius +
           (index == m_touched ? AnalyticsPieChart::touchedThickness : AnalyticsPieChart::thickness);
}

qreal RingView::_start(int index) const
{
    double before = 0;
    for (int i = 0; i < index; ++i)
        before += std::max(0.0, m_values[i]);
    return m_total > 0 ? before / m_total * 360 : 0;
}

qreal RingView::_span(int index) const
{
    return m_total > 0 ? std::max(0.0, m_values[index]) / m_total * 360 : 0;
}

int RingView::sectionAt(QPointF point) const
{
    const QPointF offset = point - QRectF(rect()).center();
    const qreal distance = std::hypot(offset.x(), offset.y());
    if (distance < AnalyticsPieChart::holeRadius || m_total <= 0)
        return -1;
    // Clockwise from the top, as the sections are laid out.
    qreal angle = qRadiansToDegrees(std::atan2(offset.x(), -offset.y()));
    if (angle < 0)
        angle += 360;
    for (int i = 0; i < m_values.size(); ++i) {
        if (angle >= _start(i) && angle < _start(i) + _span(i))
            return distance <= outerRadius(i) ? i : -1;
    }
    return -1;
}

QSize RingView::minimumSizeHint() const
{
    const int side = int(2 * (AnalyticsPieChart::holeRadius + AnalyticsPieChart::touchedThickness)) + 8;
    return {side, side};
}

void RingView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    for (int i = 0; i < m_values.size(); ++i) {
        const qreal span = _span(i);
        if (span <= 0)
            continue;
        const qreal outer = outerRadius(i);
        const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
        const qreal inner = AnalyticsPieChart::holeRadius;
        const QRectF innerBox(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
        // Qt's angles run counter-clockwise from three o'clock; the ring runs clockwise from noon.
        const qreal from = 90 - _start(i);
        QPainterPath section;
        section.arcMoveTo(outerBox, from);
        section.arcTo(outerBox, from, -span);
        section.arcTo(innerBox, from - span, span);
        section.closeSubpath();
        painter.setPen(QPen(m_card, gap));
        painter.setBrush(m_colors.value(i, palette().color(QPalette::Mid)));
        painter.drawPath(section);
    }
}

void RingView::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT pointed(sectionAt(event->position()));
    QWidget::mouseMoveEvent(event);
}

void RingView::mousePressEvent(QMouseEvent* event)
{
    Q_EMIT pointed(sectionAt(event->position())); // a touch screen's tap
    QWidget::mousePressEvent(event);
}

void RingView::leaveEvent(QEvent* event)
{
    Q_EMIT pointed(-1);
    QWidget::leaveEvent(event);
}
