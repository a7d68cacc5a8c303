#include "AppVersion.h"

namespace AppVersion {

QString number()
{
    return QStringLiteral(BREVINK_VERSION); // defined by the build from the project version
}

QString title()
{
    return QStringLiteral("Brevink ") + number();
}

} // namespace AppVersion
