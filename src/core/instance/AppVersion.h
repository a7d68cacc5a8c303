#pragma once

#include <QString>

// The program's version, set in one place: the project version of the build.
namespace AppVersion {
// "0.1.0"
QString number();
// "Brevink 0.1.0", as the program names itself to the user.
QString title();
} // namespace AppVersion
