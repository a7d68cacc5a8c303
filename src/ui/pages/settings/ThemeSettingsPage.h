#pragma once

#include "models/ThemeMode.h"
#include "shell/ThemeModeSetter.h"
#include "widgets/AppPage.h"

class RowCard;

// "Тема": system, light or dark, the chosen one checked; a choice applies to the whole window.
class ThemeSettingsPage final : public AppPage
{
    Q_OBJECT

public:
    explicit ThemeSettingsPage(ThemeModeSetter setThemeMode, QWidget* parent = nullptr);
    ~ThemeSettingsPage() override;

    ThemeMode selected() const { return m_selected; }
    void _select(ThemeMode mode);

private:
    void _showSelection();

    ThemeModeSetter m_setThemeMode;
    ThemeMode m_selected = ThemeMode::System; // until the stored mode is read
    bool m_chosen = false;
    QList<std::pair<ThemeMode, RowCard*>> m_rows;
};
