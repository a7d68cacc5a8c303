#include "IncomeBookEntry.h"

#include <QRegularExpression>

IncomeBookEntry IncomeBookEntry::ofOperation(QDate date, const QString& description, const QString& category,
                                             const QString& project, bool income, double amount,
                                             const QString& documentNumber, const QString& client)
{
    static const QRegularExpression paymentNumber(QStringLiteral("\\s*\\(п/п №([^()]+)\\)$"));
    IncomeBookEntry entry;
    entry.date = date;
    entry.document = date.toString(QStringLiteral("dd.MM.yyyy"));
    QString content = description.trimmed();
    if (const QRegularExpressionMatch match = paymentNumber.match(content); match.hasMatch()) {
        entry.document += QStringLiteral(", п/п № ") + match.captured(1).trimmed();
        content = content.left(match.capturedStart()).trimmed();
    } else if (!documentNumber.trimmed().isEmpty()) {
        entry.document += QStringLiteral(", № ") + documentNumber.trimmed();
    }
    if (content.isEmpty()) {
        QStringList names;
        for (const QString& name : {category, project})
            if (!name.trimmed().isEmpty())
                names << name.trimmed();
        content = names.join(QStringLiteral(", "));
    }
    if (const QString name = client.trimmed(); !name.isEmpty() && !content.contains(name, Qt::CaseInsensitive))
        content += QStringLiteral(", ") + name;
    entry.content = content;
    (income ? entry.income : entry.expense) = amount;
    return entry;
}
