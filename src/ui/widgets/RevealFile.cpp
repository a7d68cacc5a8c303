#include "RevealFile.h"

#include "async/AppError.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPromise>
#include <QUrl>
#include <memory>

#ifdef Q_OS_WIN
#include "platform/win/WindowsPlatform.h"
#endif
#ifdef BREVINK_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

namespace {

using Promise = std::shared_ptr<QPromise<void>>;

void fail(const Promise& promise, const QString& message)
{
    promise->setException(AppError(message));
    promise->finish();
}

// Without a file manager that can select the file, its folder is opened.
void openFolder(const QString& file, const Promise& promise)
{
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(file).absolutePath());
    if (!QDesktopServices::openUrl(folder))
        return fail(promise, QStringLiteral("Не удалось открыть папку с файлом"));
    promise->finish();
}

#ifdef Q_OS_WIN
void reveal(const QString& file, const Promise& promise)
{
    const QString path = QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
    if (WindowsPlatform::selectInExplorer(reinterpret_cast<const wchar_t*>(path.utf16())))
        return promise->finish();
    openFolder(file, promise);
}
#endif

#if defined(BREVINK_HAVE_DBUS) && !defined(Q_OS_WIN)
void reveal(const QString& file, const Promise& promise)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(file).toString()} << QString();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return openFolder(file, promise);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, file, promise] {
        watcher->deleteLater();
        if (watcher->isError())
            openFolder(file, promise);
        else
            promise->finish();
    });
}
#elif !defined(Q_OS_WIN)
void reveal(const QString& file, const Promise& promise)
{
    openFolder(file, promise);
}
#endif

} // namespace

QFuture<void> revealFile(const QString& file)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    reveal(file, promise);
    return future;
}
