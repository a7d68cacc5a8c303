#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// An outlined single-line field with its label above and its validation message below.
// Its line edit is named `<name>Edit`, the message `<name>Message`.
class TextField final : public QWidget
{
    Q_OBJECT

public:
    TextField(const QString& name, const QString& label, QWidget* parent = nullptr);
    ~TextField() override;

    QLineEdit* edit() const { return m_edit; }
    QString text() const;
    void setText(const QString& text);

    // The caption above the box, which is also the box's name for screen readers.
    void setLabel(const QString& label);

    // Keeps the box to `width` pixels, for short values (a code, a symbol).
    void setFieldWidth(int width);

    // An empty message clears it.
    void setError(const QString& message);
    QString error() const;

Q_SIGNALS:
    // Enter was pressed in the field.
    void submitted();

private:
    QLineEdit* m_edit;
    QLabel* m_message;
};
