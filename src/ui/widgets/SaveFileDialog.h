#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The platform's save-file dialog, window-modal and without a nested event loop: `onChosen`
// runs with the chosen path (exactly as the dialog gives it) while `context` lives; cancelling
// runs nothing.
class SaveFileDialog
{
public:
    static void ask(QWidget* context, const QString& title, const QString& suggestedName, const QString& filter,
                    std::function<void(const QString&)> onChosen);

    // Test seam: the next dialog answers at once with `path` (empty: cancelled), without a window.
    static void setNextAnswerForTesting(const QString& path);

private:
    static std::optional<QString> s_nextAnswer;
};
