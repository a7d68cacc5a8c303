#pragma once

#include "NavigationButton.h"

#include <QList>
#include <QObject>

class QBoxLayout;
class QWidget;

// The six section buttons of one navigation widget (rail or bottom bar), kept exclusive.
class NavigationDestinations final : public QObject
{
    Q_OBJECT

public:
    NavigationDestinations(NavigationButton::Mode mode, QWidget* owner, QBoxLayout* layout);
    ~NavigationDestinations() override;

    void setSelected(int index);
    void setMode(NavigationButton::Mode mode);
    const QList<NavigationButton*>& buttons() const { return m_buttons; }

Q_SIGNALS:
    void destinationSelected(int index);

private:
    QList<NavigationButton*> m_buttons;
};
