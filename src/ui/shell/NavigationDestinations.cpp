#include "NavigationDestinations.h"

#include "KeyboardShortcuts.h"
#include "Sections.h"

#include <QBoxLayout>

NavigationDestinations::NavigationDestinations(NavigationButton::Mode mode, QWidget* owner, QBoxLayout* layout)
    : QObject(owner)
{
    for (qsizetype i = 0; i < sections().size(); ++i) {
        const Section& section = sections()[i];
        auto* button = new NavigationButton(section.label, section.icon, mode, owner);
        button->setObjectName(QStringLiteral("destination%1").arg(i));
        button->setToolTip(KeyboardShortcuts::tip(section.label, QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i))));
        connect(button, &NavigationButton::clicked, this, [this, i] { Q_EMIT destinationSelected(int(i)); });
        layout->addWidget(button);
        m_buttons.append(button);
    }
}

NavigationDestinations::~NavigationDestinations() = default;

void NavigationDestinations::setSelected(int index)
{
    m_buttons.value(index)->setChecked(true);
}

void NavigationDestinations::setMode(NavigationButton::Mode mode)
{
    for (NavigationButton* button : m_buttons)
        button->setMode(mode);
}
