#pragma once

#include "RowCard.h"

#include <functional>

// A card holding one list row: icon, title, subtitle and, when it has an action, a chevron.
// With an action the whole row is clickable (and reachable by keyboard); without one it is inert.
class SettingsTile final : public RowCard
{
    Q_OBJECT

public:
    SettingsTile(char16_t icon, const QString& title, const QString& subtitle, std::function<void()> onTap = {},
                 QWidget* parent = nullptr);
    ~SettingsTile() override;
};
