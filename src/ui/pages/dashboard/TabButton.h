#pragma once

#include <QPushButton>
#include <functional>

// One tab of the analytics card's small segmented control: white (very dark grey in the dark
// theme) with the label in the primary colour when selected, a grey label otherwise.
class TabButton final : public QPushButton
{
    Q_OBJECT

public:
    TabButton(const QString& label, bool selected, std::function<void()> onPress, QWidget* parent = nullptr);
    ~TabButton() override;

    void setSelected(bool selected);
    bool isSelected() const { return isChecked(); }
};
