#include "RowCard.h"

#include "ActionMenu.h"
#include "Buttons.h"
#include "ElidedLabel.h"
#include "theme/Icons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

RowCard::RowCard(QWidget* leading, const QString& title, const QString& subtitle, QWidget* parent) : Card(parent)
{
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(16, 10, 8, 10);
    m_row->setSpacing(14);
    if (leading)
        m_row->addWidget(leading);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new ElidedLabel(title, this);
    m_title->setObjectName(QStringLiteral("rowTitle"));
    m_title->setProperty("textRole", QStringLiteral("titleMedium"));
    m_subtitle = new ElidedLabel(subtitle, this);
    m_subtitle->setObjectName(QStringLiteral("rowSubtitle"));
    m_subtitle->setProperty("textRole", QStringLiteral("muted"));
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    m_row->addLayout(texts, 1);
}

RowCard::~RowCard() = default;

void RowCard::setOnClick(std::function<void()> onClick)
{
    m_onClick = std::move(onClick);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setProperty("clickable", true);
}

QAction* RowCard::addMenuAction(const QString& text, std::function<void()> action)
{
    if (!m_menuButton) {
        m_menuButton = Buttons::icon(Icons::moreVert, QStringLiteral("Действия"), this);
        m_menuButton->setObjectName(QStringLiteral("menuButton"));
        m_menu = new ActionMenu(m_menuButton);
        m_menuButton->setMenu(m_menu);
        m_menuButton->setPopupMode(QToolButton::InstantPopup);
        m_row->addWidget(m_menuButton);
    }
    QAction* entry = m_menu->addAction(text);
    connect(entry, &QAction::triggered, this, [action = std::move(action)] { action(); });
    return entry;
}

QAction* RowCard::addDeleteAction(std::function<void()> action)
{
    QAction* entry = addMenuAction(QStringLiteral("Удалить"), std::move(action));
    ActionMenu::setDestructive(entry);
    return entry;
}

void RowCard::addTrailing(QWidget* widget)
{
    const int at = m_menuButton ? m_row->indexOf(m_menuButton) : m_row->count();
    m_row->insertWidget(at, widget);
}

void RowCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_onClick && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_onClick();
    Card::mouseReleaseEvent(event);
}

void RowCard::keyPressEvent(QKeyEvent* event)
{
    if (m_onClick && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        m_onClick();
        return;
    }
    Card::keyPressEvent(event);
}
