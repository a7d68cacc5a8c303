#pragma once

#include <QFrame>
#include <functional>

class QLabel;
class QPushButton;

// One notice at the bottom of the window: a text and, optionally, one action and a dismiss
// button.
class Notice final : public QFrame
{
    Q_OBJECT

public:
    Notice(const QString& text, QWidget* parent = nullptr);
    ~Notice() override;

    QString text() const;
    // For a notice that follows work in progress.
    void setText(const QString& text);
    QPushButton* setAction(const QString& label, std::function<void()> action);
    // Presses the action, if the notice has one.
    void triggerAction();
    void setDismissible();

Q_SIGNALS:
    void finished();

private:
    QLabel* m_text;
};
