#include "ImportRule.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QList<ImportRule> ImportRule::fromJson(const QString& json)
{
    QList<ImportRule> rules;
    const QJsonArray array = QJsonDocument::fromJson(json.toUtf8()).array(); // anything else: no rules
    for (const QJsonValue& value : array) {
        const QJsonObject object = value.toObject();
        ImportRule rule{object.value(QStringLiteral("text")).toString().trimmed(),
                        // Not an id (a fraction, 1e300, text): 0, which no project or category has.
                        object.value(QStringLiteral("project")).toInteger(),
                        object.value(QStringLiteral("category")).toInteger(),
                        object.value(QStringLiteral("description")).toString()};
        if (!rule.text.isEmpty())
            rules.append(rule);
    }
    return rules;
}

QString ImportRule::toJson(const QList<ImportRule>& rules)
{
    QJsonArray array;
    for (const ImportRule& rule : rules) {
        array.append(QJsonObject{{QStringLiteral("text"), rule.text},
                                 // As whole numbers: a double loses an id beyond 2^53, which a
                                 // restored copy may hold, and the rule would point elsewhere.
                                 {QStringLiteral("project"), QJsonValue(rule.projectId)},
                                 {QStringLiteral("category"), QJsonValue(rule.categoryId)},
                                 {QStringLiteral("description"), rule.description}});
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

std::optional<ImportRule> ImportRule::firstMatch(const QList<ImportRule>& rules, const QString& purpose,
                                                 const QString& counterparty)
{
    for (const ImportRule& rule : rules) {
        // Case folding covers Cyrillic: "ЯНДЕКС" matches "Яндекс".
        if (purpose.contains(rule.text, Qt::CaseInsensitive) || counterparty.contains(rule.text, Qt::CaseInsensitive))
            return rule;
    }
    return std::nullopt;
}
