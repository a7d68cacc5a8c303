#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

// The keys of the application, listed on the "Горячие клавиши" page and named in the tooltips of
// the buttons they stand for.
namespace KeyboardShortcuts {
struct Entry
{
    QString keys; // as the user presses them: "Ctrl+1 … Ctrl+6"
    QString what;
};

const QList<Entry>& all();
// "<text> (<keys>)", the keys as this system writes them: "Импорт выписки (Ctrl+I)".
QString tip(const QString& text, const QKeySequence& keys);
} // namespace KeyboardShortcuts
