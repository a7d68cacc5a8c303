#include "Notices.h"

#include "NoticeHost.h"
#include "RevealFile.h"
#include "async/AppLog.h"

#include <QDir>
#include <QFileInfo>

void showNotice(QWidget* context, const QString& text)
{
    NoticeHost::of(context)->showShort(text);
}

void showFailureNotice(QWidget* context, const QString& prefix, const QString& failure)
{
    qCWarning(appLog).noquote() << prefix + failure;
    showNotice(context, prefix + failure);
}

void showSavedFileNotice(QWidget* context, const QString& label, const QString& file)
{
    const QString path = QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
    NoticeHost::of(context)->showSticky(label + QStringLiteral(": ") + path, QStringLiteral("Показать"),
                                        [path] { revealFile(path); });
}
