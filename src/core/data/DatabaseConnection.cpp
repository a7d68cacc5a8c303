#include "DatabaseConnection.h"

#include "data/DatabaseSchema.h"

#include <QDir>
#include <QFileInfo>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace {

constexpr int busyTimeoutMs = 5000;

// Folds ASCII and Cyrillic (А-Я, Ё and the other capitals of U+0400-U+042F) byte by byte; false
// for any other non-ASCII text, which then goes through the full Unicode folding.
bool lowerAsciiCyrillic(const unsigned char* text, int size, QByteArray& out)
{
    out.resize(size);
    char* to = out.data();
    for (int i = 0; i < size; ++i) {
        const unsigned char c = text[i];
        if (c < 0x80) {
            to[i] = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
            continue;
        }
        if ((c != 0xD0 && c != 0xD1) || i + 1 >= size)
            return false;
        const unsigned char next = text[i + 1];
        if (c == 0xD0 && next >= 0x90 && next <= 0x9F) { // А-П → а-п
            to[i] = char(0xD0);
            to[i + 1] = char(next + 0x20);
        } else if (c == 0xD0 && next >= 0xA0 && next <= 0xAF) { // Р-Я → р-я
            to[i] = char(0xD1);
            to[i + 1] = char(next - 0x20);
        } else if (c == 0xD0 && next >= 0x80 && next <= 0x8F) { // Ѐ-Џ (Ё among them) → ѐ-џ
            to[i] = char(0xD1);
            to[i + 1] = char(next + 0x10);
        } else {
            to[i] = char(c);
            to[i + 1] = char(next);
        }
        ++i;
    }
    return true;
}

// SQLite's built-in lower() folds ASCII only; the search needs Cyrillic folded too. It runs three
// times per row of a search, so the common texts are folded without building a QString.
void unicodeLower(sqlite3_context* context, int, sqlite3_value** args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const unsigned char* text = sqlite3_value_text(args[0]);
    const int size = sqlite3_value_bytes(args[0]);
    QByteArray lowered;
    if (!lowerAsciiCyrillic(text, size, lowered))
        lowered = QString::fromUtf8(reinterpret_cast<const char*>(text), size).toLower().toUtf8();
    sqlite3_result_text(context, lowered.constData(), int(lowered.size()), SQLITE_TRANSIENT);
}

void registerFunctions(SQLite::Database& db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    const int rc = sqlite3_create_function_v2(db.getHandle(), "lower", 1, flags, nullptr, &unicodeLower, nullptr,
                                              nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw SQLite::Exception(db.getHandle(), rc);
}

} // namespace

DatabaseConnection::DatabaseConnection() = default;

DatabaseConnection::~DatabaseConnection()
{
    close();
}

SQLite::Database& DatabaseConnection::database(int attempt, const QString& path)
{
    if (m_db)
        return *m_db;
    if (attempt != 0 && attempt == m_failedAttempt)
        std::rethrow_exception(m_failure);
    try {
        m_db = _openDatabase(path);
    } catch (...) {
        m_failedAttempt = attempt;
        m_failure = std::current_exception();
        throw;
    }
    m_handle.store(m_db->getHandle());
    if (m_onOpened)
        m_onOpened();
    return *m_db;
}

void DatabaseConnection::close()
{
    m_handle.store(nullptr);
    m_db.reset();
}

void DatabaseConnection::interrupt()
{
    if (sqlite3* handle = m_handle.load())
        sqlite3_interrupt(handle);
}

std::unique_ptr<SQLite::Database> DatabaseConnection::_openDatabase(const QString& path)
{
    // A fresh account may have no Documents folder yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Only the worker thread uses the connection (sqlite3_interrupt is safe from any thread), so
    // SQLite need not lock it around every call: reading a long listing is that much cheaper.
    auto db = std::make_unique<SQLite::Database>(path.toStdString(),
                                                 SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX);
    // Antivirus and sync tools lock the file briefly: wait for them instead of failing at once.
    db->setBusyTimeout(busyTimeoutMs);
    // No statement may write the schema's own tables behind SQLite's back (a restored copy must
    // not be able to make it either).
    sqlite3_db_config(db->getHandle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    registerFunctions(*db);
    DatabaseSchema::migrate(*db); // on failure the connection closes as `db` goes out of scope
    return db;
}
