#include "WheelGuard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>

WheelGuard::WheelGuard(QObject* parent) : QObject(parent) {}

WheelGuard::~WheelGuard() = default;

bool WheelGuard::_holdsAValue(const QWidget* widget)
{
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           (qobject_cast<const QAbstractSlider*>(widget) && !qobject_cast<const QScrollBar*>(widget));
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Wheel && type != QEvent::Polish)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !_holdsAValue(widget))
        return false;
    if (type == QEvent::Polish) {
        // A wheel over the control must not give it the focus (and with it the wheel).
        if (widget->focusPolicy() == Qt::WheelFocus)
            widget->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (widget->hasFocus())
        return false;
    _scrollPageUnder(widget, event);
    return true;
}

void WheelGuard::_scrollPageUnder(QWidget* control, QEvent* event)
{
    QWidget* above = control->parentWidget();
    while (above && !qobject_cast<QAbstractScrollArea*>(above))
        above = above->parentWidget();
    if (!above)
        return;
    QWidget* viewport = static_cast<QAbstractScrollArea*>(above)->viewport();
    const auto* wheel = static_cast<QWheelEvent*>(event);
    QWheelEvent moved(viewport->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(), wheel->pixelDelta(),
                      wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                      wheel->source());
    QCoreApplication::sendEvent(viewport, &moved);
}
