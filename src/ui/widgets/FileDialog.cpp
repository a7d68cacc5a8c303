#include "FileDialog.h"

#include "data/DocumentsFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>

std::optional<QString> FileDialog::s_nextAnswer;

void FileDialog::askSave(QWidget* context, const QString& title, const QString& suggestedName, const QString& filter,
                         std::function<void(const QString&)> onChosen)
{
    const QString folder = DocumentsFolder::path();
    _ask(context, title, QDir(folder).filePath(suggestedName), filter, Mode::Save, std::move(onChosen));
}

void FileDialog::askOpen(QWidget* context, const QString& title, const QString& filter,
                         std::function<void(const QString&)> onChosen)
{
    _ask(context, title, DocumentsFolder::path(), filter, Mode::Open, std::move(onChosen));
}

void FileDialog::_ask(QWidget* context, const QString& title, const QString& start, const QString& filter, Mode mode,
                      std::function<void(const QString&)> onChosen)
{
    if (s_nextAnswer) {
        const QString path = *std::exchange(s_nextAnswer, std::nullopt);
        if (!path.isEmpty())
            onChosen(path);
        return;
    }
    auto* dialog = new QFileDialog(context->window(), title, start, filter);
    switch (mode) {
    case Mode::Save:
        dialog->setObjectName(QStringLiteral("saveFileDialog"));
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        break;
    case Mode::Open:
        dialog->setObjectName(QStringLiteral("openFileDialog"));
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case Mode::Folder:
        dialog->setObjectName(QStringLiteral("folderDialog"));
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    }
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
    _ask(context, title, start, QString(), Mode::Folder, std::move(onChosen));
}

void FileDialog::setNextAnswerForTesting(const QString& path)
{
    s_nextAnswer = path;
}
