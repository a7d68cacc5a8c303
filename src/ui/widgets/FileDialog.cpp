#include "FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>

std::optional<QString> FileDialog::s_nextAnswer;

void FileDialog::askSave(QWidget* context, const QString& title, const QString& suggestedName, const QString& filter,
                         std::function<void(const QString&)> onChosen)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    _ask(context, title, QDir(folder).filePath(suggestedName), filter, true, std::move(onChosen));
}

void FileDialog::askOpen(QWidget* context, const QString& title, const QString& filter,
                         std::function<void(const QString&)> onChosen)
{
    _ask(context, title, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), filter, false,
         std::move(onChosen));
}

void FileDialog::_ask(QWidget* context, const QString& title, const QString& start, const QString& filter, bool save,
                      std::function<void(const QString&)> onChosen)
{
    if (s_nextAnswer) {
        const QString path = *std::exchange(s_nextAnswer, std::nullopt);
        if (!path.isEmpty())
            onChosen(path);
        return;
    }
    auto* dialog = new QFileDialog(context->window(), title, start, filter);
    dialog->setObjectName(save ? QStringLiteral("saveFileDialog") : QStringLiteral("openFileDialog"));
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<QWidget> alive(context);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [alive, onChosen = std::move(onChosen)](const QString& path) {
                         if (alive && !path.isEmpty())
                             onChosen(path);
                     });
    dialog->open();
}

void FileDialog::askFolder(QWidget* context, const QString& title, const QString& start,
                           std::function<void(const QString&)> onChosen)
{
    if (s_nextAnswer) {
        const QString path = *std::exchange(s_nextAnswer, std::nullopt);
        if (!path.isEmpty())
            onChosen(path);
        return;
    }
    auto* dialog = new QFileDialog(context->window(), title, start);
    dialog->setObjectName(QStringLiteral("folderDialog"));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<QWidget> alive(context);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [alive, onChosen = std::move(onChosen)](const QString& path) {
                         if (alive && !path.isEmpty())
                             onChosen(path);
                     });
    dialog->open();
}

void FileDialog::setNextAnswerForTesting(const QString& path)
{
    s_nextAnswer = path;
}
