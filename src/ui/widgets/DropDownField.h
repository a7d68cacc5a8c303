#pragma once

#include <QWidget>

class QComboBox;

// A drop-down list with its label above. Its combo box is named `<name>Combo`.
class DropDownField final : public QWidget
{
    Q_OBJECT

public:
    DropDownField(const QString& name, const QString& label, QWidget* parent = nullptr);
    ~DropDownField() override;

    QComboBox* comboBox() const { return m_combo; }

private:
    QComboBox* m_combo;
};
