#pragma once

#include <QString>

#include <optional>

// A private file beside `target` that another writer (SQLite, libxlsxwriter) fills by its name,
// then moved onto the target in one step, replacing a file of that name. Until then the target
// is untouched; a file never committed is removed with this object.
//
// QTemporaryFile cannot serve: its close() keeps the handle open, and Windows refuses to move a
// file that is open.
class AsideFile
{
public:
    // Makes the file from `pattern` (a name in the target's folder ending in "XXXXXX..."); the
    // error says why it could not be made (empty on success).
    AsideFile(const QString& target, const QString& pattern);
    ~AsideFile();
    AsideFile(const AsideFile&) = delete;
    AsideFile& operator=(const AsideFile&) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    QString errorString() const { return m_error; }
    QString path() const { return m_path; }
    // Moves the file onto the target; the error's text when it cannot be moved.
    std::optional<QString> commit();

private:
    QString m_target;
    QString m_path;
    QString m_error;
    bool m_committed = false;
};
