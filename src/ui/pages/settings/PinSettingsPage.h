#pragma once

#include "widgets/AppPage.h"

class DropDownField;
class QPushButton;
class SettingsTile;
class TextField;

// "PIN-код": whether a PIN protects the window, setting (typed twice), changing or removing it,
// in force at once, and when the window locks itself.
class PinSettingsPage final : public AppPage
{
    Q_OBJECT

public:
    explicit PinSettingsPage(QWidget* parent = nullptr);
    ~PinSettingsPage() override;

    bool isPinSet() const { return m_set; }
    void _save();
    void _remove();
    void _setLockMode(int index);

private:
    void _showState();
    // With a PIN set: whether "Текущий PIN" holds it; says so under the field when not.
    bool _currentPinGiven();
    QWidget* _lockModeCard();

    bool m_set = false; // until the stored hash is read
    QString m_hash;     // the stored PIN's, which a change or removal must be given first
    SettingsTile* m_state = nullptr;
    TextField* m_current;
    TextField* m_pin;
    TextField* m_repeat;
    DropDownField* m_mode;
    QPushButton* m_save;
    QPushButton* m_removeButton;
};
