#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QApplication;

// The interface's text font: the system's own, unless it cannot write Russian (a Windows without
// Segoe UI, Wine's default dialog font), then the first sans-serif font of the system that can.
// Without it Qt would borrow each Cyrillic letter from whatever font has it, often a serif one.
namespace TextFont {

// The families tried, in order, after the system's.
const QStringList& fallbacks();

// The family to use: `system` when `writesCyrillic` says it can, else the first of fallbacks()
// among `installed` that can; `system` when none can.
QString readableFamily(const QString& system, const QStringList& installed,
                       const std::function<bool(const QString&)>& writesCyrillic);

// Sets the application's font to readableFamily of the system's, keeping its size.
void apply(QApplication& app);

} // namespace TextFont
