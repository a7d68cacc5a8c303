#pragma once

#include "ThemeModeSetter.h"

#include <QPointer>
#include <QWidget>

class NavigationBar;
class NavigationRail;
class QVBoxLayout;

// The navigation shell: the selected section's page with a navigation rail at its left in wide
// windows (900 pixels and more, labels beside the icons from 1180) or a bottom navigation bar in
// narrow ones. Only the selected section's page exists; selecting another section discards it,
// and coming back creates it anew, so every section loads afresh.
class AppShell final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int railFrom = 900;
    static constexpr int extendedRailFrom = 1180;

    explicit AppShell(ThemeModeSetter setThemeMode, QWidget* parent = nullptr);
    ~AppShell() override;

    int selectedIndex() const { return m_selected; }
    void select(int index);
    // Selects section `index` of the shell that holds `from`, once the event that asked for it is
    // over (the page that asked is discarded by it).
    static void showSection(QWidget* from, int index);
    QWidget* currentPage() const { return m_page; }
    NavigationRail* rail() const { return m_rail; }
    NavigationBar* bottomBar() const { return m_bar; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _goToSection(int index);
    void _showPage();
    void _applyWidth();

    ThemeModeSetter m_setThemeMode;
    NavigationRail* m_rail;
    QWidget* m_divider;
    NavigationBar* m_bar;
    QVBoxLayout* m_pageArea;
    QPointer<QWidget> m_page;
    int m_selected = 0;
};
