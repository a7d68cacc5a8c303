#include "SaveFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>

std::optional<QString> SaveFileDialog::s_nextAnswer;

void SaveFileDialog::ask(QWidget* context, const QString& title, const QString& suggestedName, const QString& filter,
                         std::function<void(const QString&)> onChosen)
{
    if (s_nextAnswer) {
        const QString path = *std::exchange(s_nextAnswer, std::nullopt);
        if (!path.isEmpty())
            onChosen(path);
        return;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    auto* dialog = new QFileDialog(context->window(), title, QDir(folder).filePath(suggestedName), filter);
    dialog->setObjectName(QStringLiteral("saveFileDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<QWidget> alive(context);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [alive, onChosen = std::move(onChosen)](const QString& path) {
                         if (alive && !path.isEmpty())
                             onChosen(path);
                     });
    dialog->open();
}

void SaveFileDialog::setNextAnswerForTesting(const QString& path)
{
    s_nextAnswer = path;
}
