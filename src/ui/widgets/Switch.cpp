#include "Switch.h"

#include "theme/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int trackWidth = 52;
constexpr int trackHeight = 32;
} // namespace

Switch::Switch(const QString& label, QWidget* parent) : QAbstractButton(parent)
{
    setText(label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // the switch stays beside its label
}

Switch::~Switch() = default;

QSize Switch::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(text()) + trackWidth + 24, trackHeight + 12};
}

void Switch::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(rect().adjusted(0, 0, -trackWidth - 8, 0), Qt::AlignLeft | Qt::AlignVCenter, text());

    const QRectF track(width() - trackWidth - 2, (height() - trackHeight) / 2.0, trackWidth, trackHeight);
    QPainterPath path;
    path.addRoundedRect(track, trackHeight / 2.0, trackHeight / 2.0);
    if (isChecked()) {
        painter.fillPath(path, theme.primary);
    } else {
        painter.fillPath(path, theme.window);
        painter.setPen(QPen(theme.outline, 2));
        painter.drawPath(path);
    }
    if (hasFocus()) {
        painter.setPen(QPen(theme.primary, 2));
        painter.drawRoundedRect(track.adjusted(-3, -3, 3, 3), trackHeight / 2.0 + 3, trackHeight / 2.0 + 3);
    }
    const qreal knob = isChecked() ? 24 : 16;
    const qreal x = isChecked() ? track.right() - 4 - knob : track.left() + 8;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? theme.onPrimary : theme.outline);
    painter.drawEllipse(QRectF(x, track.center().y() - knob / 2, knob, knob));
}
