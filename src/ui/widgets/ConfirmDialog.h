#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// A question with "Отмена" and one confirming button, window-modal and without a nested event
// loop: `onConfirmed` runs only when the confirming button is pressed while `context` lives,
// `onDeclined` otherwise. Esc, Enter (on "Отмена") and closing the dialog answer no.
class ConfirmDialog
{
public:
    // `warning` shows the warning sign instead of the question mark.
    static void ask(QWidget* context, const QString& title, const QString& text, const QString& confirmLabel,
                    std::function<void()> onConfirmed, bool warning = false, std::function<void()> onDeclined = {});

    // Test seam: the next question is answered at once with `answer`, without a dialog.
    static void setNextAnswerForTesting(bool answer);

private:
    static std::optional<bool> s_nextAnswer;
};
