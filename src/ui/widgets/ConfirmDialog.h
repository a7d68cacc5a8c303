#pragma once

#include "widgets/OverlayDialog.h"

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

// A question with "Отмена" and one confirming button, over the window and without a nested
// event loop: `onConfirmed` runs only when the confirming button is pressed while `context` lives,
// `onDeclined` otherwise. Esc, Enter (on "Отмена") and closing the question answer no.
class ConfirmDialog final : public OverlayDialog
{
    Q_OBJECT

public:
    // `warning` shows the warning sign before the title.
    ConfirmDialog(const QString& title, const QString& text, const QString& confirmLabel, bool warning,
                  QWidget* window);
    ~ConfirmDialog() override;

    QString text() const;
    void setDeclineLabel(const QString& label);

    static void ask(QWidget* context, const QString& title, const QString& text, const QString& confirmLabel,
                    std::function<void()> onConfirmed, bool warning = false, std::function<void()> onDeclined = {});
    // "Отменить изменения?" of a form left with changes: `onDiscarded` runs only on "Отменить
    // изменения"; "Продолжить редактирование" (the default, and Esc) keeps the form.
    static void askToDiscard(QWidget* context, std::function<void()> onDiscarded);

    // Test seam: the next question is answered at once with `answer`, without a dialog.
    static void setNextAnswerForTesting(bool answer);

private:
    // The test seam's answer, else the dialog `make` gives, opened over `context`.
    static void _answer(QWidget* context, const std::function<ConfirmDialog*()>& make,
                        std::function<void()> onConfirmed, std::function<void()> onDeclined);

    QLabel* m_text;
    QPushButton* m_decline;

    static std::optional<bool> s_nextAnswer;
};
