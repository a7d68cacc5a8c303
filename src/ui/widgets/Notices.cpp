#include "Notices.h"

#include "NoticeHost.h"
#include "RevealFile.h"
#include "async/AppLog.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {
// Long enough to read a path and reach for "Показать".
constexpr int savedFileNoticeMs = 12000;
} // namespace

void showNotice(QWidget* context, const QString& text)
{
    NoticeHost::of(context)->showShort(text);
}

void showNoticeWithAction(QWidget* context, const QString& text, const QString& actionLabel,
                          std::function<void()> action)
{
    const QPointer<QWidget> alive(context);
    Notice* notice = NoticeHost::of(context)->showShort(text, actionLabel, [alive, action = std::move(action)] {
        if (alive)
            action();
    });
    // The action belongs to `context` (a page); once the page is gone it could do nothing.
    QObject::connect(context, &QObject::destroyed, notice, [notice] { Q_EMIT notice->finished(); });
}

void showFailureNotice(QWidget* context, const QString& prefix, const QString& failure)
{
    qCWarning(appLog).noquote() << prefix + failure;
    showNotice(context, prefix + failure);
}

void showSavedFileNotice(QWidget* context, const QString& label, const QString& file)
{
    showFileNotice(context, label + QStringLiteral(": ") + QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()),
                   file);
}

void showFileNotice(QWidget* context, const QString& text, const QString& file)
{
    const QString path = QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
    NoticeHost::of(context)->showSticky(
        text, QStringLiteral("Показать"), [path] { revealFile(path); }, savedFileNoticeMs);
}
