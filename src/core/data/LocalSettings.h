#pragma once

#include <QFuture>
#include <QString>
#include <optional>

// The two settings (theme_mode, pin_hash) that live in the per-user preference store as well
// as in the database, so that they survive a replaced database file. The preference store
// answers first; the database is the fallback that refills it.
class LocalSettings
{
public:
    static QFuture<std::optional<QString>> getString(const QString& key);
    // An absent or empty value removes the key from the preference store and writes an empty
    // text into the database. Completes when both writes have.
    static QFuture<void> setString(const QString& key, const std::optional<QString>& value);

    // A preference of this machine only, never in the database (a restored copy must not move it).
    static QString preference(const QString& key);
    // An empty value removes the preference.
    static void setPreference(const QString& key, const QString& value);

    // Forgets every preference (tests start from an empty store, kept beside their Documents).
    static void clearForTesting();
    // The store itself, for tests that look at it.
    static QString storePathForTesting();
};
