#pragma once

#include <QWidget>

class QComboBox;
class QLabel;

// A drop-down list with its label above. Its combo box is named `<name>Combo`.
class DropDownField final : public QWidget
{
    Q_OBJECT

public:
    DropDownField(const QString& name, const QString& label, QWidget* parent = nullptr);
    ~DropDownField() override;

    QComboBox* comboBox() const { return m_combo; }
    // The message under the list (`<name>Message`); an empty message clears it.
    void setError(const QString& message);

private:
    QComboBox* m_combo;
    QLabel* m_message;
};
