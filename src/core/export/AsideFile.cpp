#include "AsideFile.h"

#include <QFile>
#include <QTemporaryFile>

#include <filesystem>

AsideFile::AsideFile(const QString& target, const QString& pattern) : m_target(target)
{
    // The temporary file makes a unique private file; let go, it closes its handle and leaves
    // the file in place.
    QTemporaryFile made(pattern);
    made.setAutoRemove(false);
    if (made.open())
        m_path = made.fileName();
    else
        m_error = made.errorString();
}

AsideFile::~AsideFile()
{
    if (!m_committed && !m_path.isEmpty())
        QFile::remove(m_path);
}

std::optional<QString> AsideFile::commit()
{
    // Replaces a file of the target's name in one step (QFile::rename would refuse to).
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(m_path.toStdU16String()),
                            std::filesystem::path(m_target.toStdU16String()), error);
    if (error) // the C library's text, in the system's 8-bit code page on Windows
        return QString::fromLocal8Bit(error.message());
    m_committed = true;
    return std::nullopt;
}
