#include "NavigationBar.h"

#include "NavigationDestinations.h"
#include "theme/Theme.h"

#include <QHBoxLayout>
#include <QPainter>

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("navigationBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    m_destinations = new NavigationDestinations(NavigationButton::Mode::Bar, this, layout);
}

NavigationBar::~NavigationBar() = default;

void NavigationBar::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::current();
    QPainter painter(this);
    painter.fillRect(rect(), theme.card);
    painter.fillRect(QRect(0, 0, width(), 1), theme.cardBorder);
}
