#pragma once

#include <QObject>

class QWidget;

// Keeps the mouse wheel from changing a value by accident: over a drop-down, a spin box or a
// slider that does not have the keyboard focus, the wheel scrolls the page under it instead
// (scrolling down a form otherwise turns "RUB" into "USD" on the way). Installed once on the
// application; a control with the focus still takes the wheel.
class WheelGuard final : public QObject
{
    Q_OBJECT

public:
    explicit WheelGuard(QObject* parent = nullptr);
    ~WheelGuard() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool _holdsAValue(const QWidget* widget);
    static void _scrollPageUnder(QWidget* control, QEvent* event);
};
