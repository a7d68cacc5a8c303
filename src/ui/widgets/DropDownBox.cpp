#include "DropDownBox.h"

#include "theme/IconFont.h"
#include "theme/Icons.h"

#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {
constexpr int arrowSize = 20;
constexpr int arrowMargin = 10;
} // namespace

DropDownBox::DropDownBox(QWidget* parent) : QComboBox(parent)
{
    // A plain list view with the styled delegate lets the style sheet pad and mark the entries.
    auto* list = new QListView(this);
    list->setObjectName(QStringLiteral("dropDownList"));
    setView(list);
    setItemDelegate(new QStyledItemDelegate(this));
    setCursor(Qt::PointingHandCursor);
}

DropDownBox::~DropDownBox() = default;

void DropDownBox::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    QPainter painter(this);
    const QRect arrow(width() - arrowSize - arrowMargin, (height() - arrowSize) / 2, arrowSize, arrowSize);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.setFont(IconFont::font(arrowSize));
    painter.drawText(arrow, Qt::AlignCenter, IconFont::text(Icons::expandMore));
}
