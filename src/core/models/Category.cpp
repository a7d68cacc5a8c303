#include "Category.h"

#include "RowReader.h"

Category Category::fromMap(const QVariantMap& row)
{
    const RowReader r(row);
    r.optionalText(QStringLiteral("icon")); // text or NULL when present; not kept
    return {r.requiredInt(QStringLiteral("id")), r.requiredText(QStringLiteral("name")),
            operationKindFromStorage(r.requiredText(QStringLiteral("operation_type")))};
}
