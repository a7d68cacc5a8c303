#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <functional>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// A dialog in the application's own look: a rounded card with a title, content and a row of
// buttons, laid over its window, which shows dimmed around the card. The dialog is a frameless
// window of its own that covers the window and follows it; it is opaque and paints the window's
// picture of the moment it opened (a translucent window is black on X11 without a compositor),
// which is all one sees of a window that cannot be used meanwhile. Enter presses the default
// button, Esc cancels.
class OverlayDialog : public QDialog
{
    Q_OBJECT

public:
    OverlayDialog(const QString& title, QWidget* window);
    ~OverlayDialog() override;

    // Opens the dialog window-modal over `context`'s window, without a nested event loop. It goes
    // with `context`: `onFinished` runs with the answer only while `context` lives, and a question
    // whose page closes is closed unanswered.
    void openOver(QWidget* context, std::function<void(bool accepted)> onFinished);

    QFrame* card() const { return m_card; }
    QString title() const;

protected:
    // Where a dialog lays out its content, between the title and the buttons.
    QVBoxLayout* content() const { return m_content; }
    // A sign before the title (a warning).
    void setTitleGlyph(QWidget* glyph);
    // Adds a button to the row: the filled one accepts, an outlined one cancels.
    QPushButton* addAcceptButton(const QString& text);
    QPushButton* addRejectButton(const QString& text);
    // A filled button that does what the dialog connects to it.
    QPushButton* addActionButton(const QString& text, char16_t glyph = 0);

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _cover();

    QPointer<QWidget> m_window;
    QPixmap m_backdrop;
    QMetaObject::Connection m_answer;
    QFrame* m_card;
    QHBoxLayout* m_titleRow;
    QLabel* m_title;
    QVBoxLayout* m_content;
    QHBoxLayout* m_buttons;
};
