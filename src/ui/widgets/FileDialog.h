#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The platform's file dialogs, window-modal and without a nested event loop: `onChosen` runs
// with the chosen path (exactly as the dialog gives it) while `context` lives; cancelling runs
// nothing.
class FileDialog
{
public:
    // Where to save, starting in Documents with `suggestedName`.
    static void askSave(QWidget* context, const QString& title, const QString& suggestedName, const QString& filter,
                        std::function<void(const QString&)> onChosen);
    // Which existing file to open, starting in Documents.
    static void askOpen(QWidget* context, const QString& title, const QString& filter,
                        std::function<void(const QString&)> onChosen);

    // Test seam: the next dialog answers at once with `path` (empty: cancelled), without a window.
    // A folder, starting from `start`.
    static void askFolder(QWidget* context, const QString& title, const QString& start,
                          std::function<void(const QString&)> onChosen);
    static void setNextAnswerForTesting(const QString& path);

private:
    enum class Mode
    {
        Save,
        Open,
        Folder
    };
    static void _ask(QWidget* context, const QString& title, const QString& start, const QString& filter, Mode mode,
                     std::function<void(const QString&)> onChosen);

    static std::optional<QString> s_nextAnswer;
};
