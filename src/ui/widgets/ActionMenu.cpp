/*
 * Keeps the "this deletes" mark as a dynamic property on the QAction itself, and when the menu
 * prepares an entry's style option, swaps the text colours of a marked entry for the theme's error
 * colour.
 */
#include "ActionMenu.h"

#include "theme/Theme.h"

#include <QAction>
#include <QStyleOptionMenuItem>

namespace {
const char* const destructiveProperty = "destructive";
} // namespace

ActionMenu::ActionMenu(QWidget* parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("actionMenu"));
    // The rounded corners of the style sheet need a see-through window behind them.
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowFlag(Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
}

ActionMenu::~ActionMenu() = default;

void ActionMenu::setDestructive(QAction* action)
{
    action->setProperty(destructiveProperty, true);
}

bool ActionMenu::isDestructive(const QAction* action)
{
    return action->property(destructiveProperty).toBool();
}

void ActionMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenu::initStyleOption(option, action);
    if (isDestructive(action)) {
        // All these roles change together, so the text has the error colour whether or not the
        // entry is highlighted.
        for (QPalette::ColorRole role :
             {QPalette::Text, QPalette::ButtonText, QPalette::WindowText, QPalette::HighlightedText})
            option->palette.setColor(role, Theme::current().error);
    }
}
