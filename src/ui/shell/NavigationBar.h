#pragma once

#include <QWidget>

class NavigationDestinations;

// The navigation at the bottom of narrow windows: the six sections with icons and labels.
class NavigationBar final : public QWidget
{
    Q_OBJECT

public:
    explicit NavigationBar(QWidget* parent = nullptr);
    ~NavigationBar() override;

    NavigationDestinations* destinations() const { return m_destinations; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NavigationDestinations* m_destinations;
};
