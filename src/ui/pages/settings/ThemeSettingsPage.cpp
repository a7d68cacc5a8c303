#include "ThemeSettingsPage.h"

#include "async/Deliver.h"
#include "data/LocalSettings.h"
#include "data/SettingKeys.h"
#include "theme/Icons.h"
#include "widgets/GlyphLabel.h"
#include "widgets/RowCard.h"

#include <QLabel>

ThemeSettingsPage::ThemeSettingsPage(ThemeModeSetter setThemeMode, QWidget* parent)
    : AppPage(QStringLiteral("Тема"), parent), m_setThemeMode(std::move(setThemeMode))
{
    setObjectName(QStringLiteral("themeSettingsPage"));
    const std::pair<ThemeMode, QString> choices[] = {{ThemeMode::System, QStringLiteral("Системная")},
                                                     {ThemeMode::Light, QStringLiteral("Светлая")},
                                                     {ThemeMode::Dark, QStringLiteral("Тёмная")}};
    QList<QWidget*> children;
    for (const auto& [mode, title] : choices) {
        auto* check = new GlyphLabel(Icons::check, 24, GlyphLabel::Tone::Primary);
        check->setObjectName(QStringLiteral("checkMark"));
        auto* row = new RowCard(nullptr, title, QString());
        row->setObjectName(QStringLiteral("themeRow_") + toStorage(mode));
        row->subtitleLabel()->hide();
        row->addTrailing(check); // at the end of the row
        row->setOnClick([this, mode] { _select(mode); });
        m_rows.append({mode, row});
        children << row;
    }
    setChildren(children);
    _showSelection();
    deliver(this, LocalSettings::getString(SettingKeys::themeMode), [this](const std::optional<QString>& stored) {
        if (m_chosen)
            return; // a click came first and is what the user wants
        m_selected = themeModeFromStorage(stored);
        _showSelection();
    });
}

ThemeSettingsPage::~ThemeSettingsPage() = default;

void ThemeSettingsPage::_select(ThemeMode mode)
{
    m_chosen = true;
    m_selected = mode;
    _showSelection();
    m_setThemeMode(mode); // stored, then applied; not waited for
}

void ThemeSettingsPage::_showSelection()
{
    for (const auto& [mode, row] : m_rows)
        row->findChild<GlyphLabel*>(QStringLiteral("checkMark"))->setVisible(mode == m_selected);
}
