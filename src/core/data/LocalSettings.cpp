#include "LocalSettings.h"

#include "async/FutureChain.h"
#include "data/AppDatabase.h"

#include "data/DocumentsFolder.h"

#include <QSettings>

namespace {
// Reentrant: each thread that touches the store makes its own object.
QSettings preferenceStore()
{
    // Tests keep their preferences in their own folder: on Windows the native store is the
    // registry, which a temporary HOME does not move.
    if (DocumentsFolder::isForTesting())
        return QSettings(DocumentsFolder::path() + QStringLiteral("/../preferences.ini"), QSettings::IniFormat);
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Brevink"),
                     QStringLiteral("Brevink"));
}
} // namespace

QFuture<std::optional<QString>> LocalSettings::getString(const QString& key)
{
    const QVariant stored = preferenceStore().value(key);
    if (stored.isValid())
        return QtFuture::makeReadyFuture(std::optional<QString>(stored.toString()));

    return FutureChain::chain(AppDatabase::instance().getSetting(key), [key](std::optional<QString> value) {
        if (value)
            preferenceStore().setValue(key, *value); // an empty text is copied as well
        return value;
    });
}

QString LocalSettings::preference(const QString& key)
{
    return preferenceStore().value(key).toString();
}

void LocalSettings::setPreference(const QString& key, const QString& value)
{
    QSettings store = preferenceStore();
    if (value.isEmpty())
        store.remove(key);
    else
        store.setValue(key, value);
}

QFuture<void> LocalSettings::setString(const QString& key, const std::optional<QString>& value)
{
    QSettings store = preferenceStore();
    if (value && !value->isEmpty())
        store.setValue(key, *value);
    else
        store.remove(key);
    return AppDatabase::instance().setSetting(key, value.value_or(QString()));
}

void LocalSettings::clearForTesting()
{
    preferenceStore().clear();
}

QString LocalSettings::storePathForTesting()
{
    return preferenceStore().fileName();
}
