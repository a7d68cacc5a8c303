#pragma once

#include "widgets/AppPage.h"

class QPushButton;
class SettingsTile;
class TextField;

// "PIN-код": whether a PIN protects the window, and setting, changing or removing it. A change
// takes effect at the next start.
class PinSettingsPage final : public AppPage
{
    Q_OBJECT

public:
    explicit PinSettingsPage(QWidget* parent = nullptr);
    ~PinSettingsPage() override;

    bool isPinSet() const { return m_set; }
    void _save();
    void _remove();

private:
    void _showState();

    bool m_set = false; // until the stored hash is read
    SettingsTile* m_state = nullptr;
    TextField* m_pin;
    QPushButton* m_save;
    QPushButton* m_removeButton;
};
