#pragma once

#include <QWidget>

class NavigationDestinations;

// The navigation at the left of wide windows: a wallet badge, then the six sections; extended,
// it shows each label beside its icon.
class NavigationRail final : public QWidget
{
    Q_OBJECT

public:
    explicit NavigationRail(QWidget* parent = nullptr);
    ~NavigationRail() override;

    void setExtended(bool extended);
    bool isExtended() const { return m_extended; }
    NavigationDestinations* destinations() const { return m_destinations; }

private:
    NavigationDestinations* m_destinations;
    bool m_extended = false;
};
