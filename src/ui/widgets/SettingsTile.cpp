#include "SettingsTile.h"

#include "GlyphLabel.h"
#include "theme/Icons.h"

SettingsTile::SettingsTile(char16_t icon, const QString& title, const QString& subtitle, std::function<void()> onTap,
                           QWidget* parent)
    : RowCard(new GlyphLabel(icon, 24, GlyphLabel::Tone::Primary), title, subtitle, parent)
{
    setObjectName(QStringLiteral("settingsTile"));
    if (onTap) {
        auto* chevron = new GlyphLabel(Icons::chevronRight, 24, GlyphLabel::Tone::Muted, this);
        chevron->setObjectName(QStringLiteral("chevron"));
        addTrailing(chevron);
        setOnClick(std::move(onTap));
        setAccessibleName(title);
    }
}

SettingsTile::~SettingsTile() = default;
