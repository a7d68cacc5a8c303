#pragma once

#include "shell/ThemeModeSetter.h"
#include "widgets/AppPage.h"

// The section "Ещё": tiles that open the pages for reference data, taxes, appearance, backups,
// protection and diagnostics over it.
class SettingsPage final : public AppPage
{
    Q_OBJECT

public:
    explicit SettingsPage(ThemeModeSetter setThemeMode, QWidget* parent = nullptr);
    ~SettingsPage() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void _open(AppPage* page);
    // "Brevink <version>" under the tiles.
    static QWidget* _aboutLine();

    ThemeModeSetter m_setThemeMode;
    QWidget* m_lockTile; // shown while a PIN is set
};
