#include "DocumentsFolder.h"

#include <QMutex>
#include <QStandardPaths>

namespace {
QMutex overrideLock;
QString overridden; // guarded by overrideLock: the worker thread reads it too
} // namespace

namespace DocumentsFolder {

QString path()
{
    {
        const QMutexLocker lock(&overrideLock);
        if (!overridden.isEmpty())
            return overridden;
    }
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void setForTesting(const QString& folder)
{
    const QMutexLocker lock(&overrideLock);
    overridden = folder;
}

bool isForTesting()
{
    const QMutexLocker lock(&overrideLock);
    return !overridden.isEmpty();
}

} // namespace DocumentsFolder
