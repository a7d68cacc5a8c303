#include "Project.h"

#include "RowReader.h"

Project Project::fromMap(const QVariantMap& row)
{
    const RowReader r(row);
    return {r.requiredInt(QStringLiteral("id")), r.requiredText(QStringLiteral("name")),
            r.optionalText(QStringLiteral("description")), r.activeFlag(QStringLiteral("is_active"))};
}
