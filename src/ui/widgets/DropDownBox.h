#pragma once

#include <QComboBox>

// A combo box that reads as a drop-down in both themes: a filled box with a down arrow, and an
// open list styled by the theme with the current entry marked.
class DropDownBox final : public QComboBox
{
    Q_OBJECT

public:
    explicit DropDownBox(QWidget* parent = nullptr);
    ~DropDownBox() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
