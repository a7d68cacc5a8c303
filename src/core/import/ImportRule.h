#pragma once

#include <QList>
#include <QString>
#include <optional>

// "If the purpose or the counterparty contains `text` (case-insensitive), use this project and
// category, and the description when one is given." Kept as JSON under the import_rules setting.
struct ImportRule
{
    QString text;
    qint64 projectId = 0;
    qint64 categoryId = 0;
    QString description; // empty: the payment's purpose

    static QList<ImportRule> fromJson(const QString& json);
    static QString toJson(const QList<ImportRule>& rules);
    // The first rule that matches, in order.
    static std::optional<ImportRule> firstMatch(const QList<ImportRule>& rules, const QString& purpose,
                                                const QString& counterparty);
};
