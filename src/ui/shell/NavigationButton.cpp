#include "NavigationButton.h"

#include "theme/IconFont.h"
#include "theme/Theme.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>

NavigationButton::NavigationButton(const QString& label, char16_t icon, Mode mode, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon), m_mode(mode)
{
    setText(label);
    setAccessibleName(label);
    setCheckable(true);
    setAutoExclusive(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setMode(mode);
}

NavigationButton::~NavigationButton() = default;

void NavigationButton::setMode(Mode mode)
{
    m_mode = mode;
    setSizePolicy(mode == Mode::Bar ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
    updateGeometry();
    update();
}

QSize NavigationButton::sizeHint() const
{
    switch (m_mode) {
    case Mode::Rail:
        return {80, 56};
    case Mode::ExtendedRail:
        return {220, 56};
    case Mode::Bar:
        break;
    }
    return {64, 72};
}

void NavigationButton::focusInEvent(QFocusEvent* event)
{
    QAbstractButton::focusInEvent(event);
    m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
}

void NavigationButton::focusOutEvent(QFocusEvent* event)
{
    QAbstractButton::focusOutEvent(event);
    m_keyboardFocus = false;
}

QRectF NavigationButton::_indicatorRect() const
{
    switch (m_mode) {
    case Mode::Rail:
        return {(width() - 56) / 2.0, (height() - 32) / 2.0, 56, 32};
    case Mode::ExtendedRail:
        return QRectF(rect()).adjusted(12, 4, -12, -4);
    case Mode::Bar:
        break;
    }
    return {(width() - 64) / 2.0, 8, 64, 32};
}

void NavigationButton::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF indicator = _indicatorRect();
    if (isChecked() || underMouse() || m_keyboardFocus) {
        QPainterPath pill;
        pill.addRoundedRect(indicator, 16, 16);
        QColor fill = theme.primaryContainer;
        if (!isChecked())
            fill.setAlphaF(0.45f);
        painter.fillPath(pill, fill);
    }

    const QColor content = isChecked() ? theme.onPrimaryContainer : theme.mutedText;
    QRectF iconRect(indicator.center().x() - 12, indicator.center().y() - 12, 24, 24);
    if (m_mode == Mode::ExtendedRail)
        iconRect.moveLeft(indicator.left() + 16);
    painter.setPen(content);
    painter.setFont(IconFont::font(24));
    painter.drawText(iconRect, Qt::AlignCenter, IconFont::text(m_icon));

    QFont labelFont = font();
    labelFont.setPixelSize(m_mode == Mode::Bar ? 12 : 14);
    labelFont.setWeight(isChecked() ? QFont::Bold : QFont::Medium);
    painter.setFont(labelFont);
    painter.setPen(isChecked() ? theme.text : theme.mutedText);
    if (m_mode == Mode::ExtendedRail) {
        const QRectF labelRect(iconRect.right() + 12, indicator.top(), indicator.right() - iconRect.right() - 24,
                               indicator.height());
        painter.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter, text());
    } else if (m_mode == Mode::Bar) {
        const QRectF labelRect(0, indicator.bottom() + 4, width(), 18);
        painter.drawText(labelRect, Qt::AlignHCenter | Qt::AlignTop, text());
    }
}
