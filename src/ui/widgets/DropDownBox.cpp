#include "DropDownBox.h"

#include "theme/IconFont.h"
#include "theme/Icons.h"

#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {
constexpr int arrowSize = 20;
constexpr int arrowMargin = 10;
constexpr int minimumCharacters = 8;
} // namespace

DropDownBox::DropDownBox(QWidget* parent) : QComboBox(parent)
{
    // A plain list view with the styled delegate lets the style sheet pad and mark the entries.
    auto* list = new QListView(this);
    list->setObjectName(QStringLiteral("dropDownList"));
    setView(list);
    setItemDelegate(new QStyledItemDelegate(this));
    setCursor(Qt::PointingHandCursor);
    // A long entry (a project's full contract name) must not widen the form: the box asks for a
    // few characters and cuts the shown entry; the open list still shows entries whole.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(minimumCharacters);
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
