#include "TabButton.h"

#include <QGraphicsDropShadowEffect>

namespace {
constexpr int padding = 12; // the style sheet's left and right padding
} // namespace

TabButton::TabButton(const QString& label, bool selected, std::function<void()> onPress, QWidget* parent)
    : QPushButton(label, parent)
{
    setProperty("analyticsTab", true);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // Wide enough for the extra bold label of the selected state, so selecting never cuts it.
    QFont bold = font();
    bold.setWeight(QFont::ExtraBold);
    setMinimumWidth(QFontMetrics(bold).horizontalAdvance(label) + 2 * padding + 4);
    setSelected(selected);
    // The press only reports; the section decides which tab is selected.
    connect(this, &QPushButton::clicked, this, [this, onPress = std::move(onPress)] {
        setChecked(!isChecked());
        onPress();
    });
}

TabButton::~TabButton() = default;

void TabButton::setSelected(bool selected)
{
    setChecked(selected);
    if (!selected) {
        setGraphicsEffect(nullptr);
        return;
    }
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(6);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor(0, 0, 0, 40));
    setGraphicsEffect(shadow);
}
