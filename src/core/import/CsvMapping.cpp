#include "CsvMapping.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The first column whose title contains one of `words` (any case), or -1.
int columnWith(const QStringList& header, std::initializer_list<const char16_t*> words)
{
    for (const char16_t* word : words) {
        for (qsizetype i = 0; i < header.size(); ++i) {
            if (header[i].contains(QString::fromUtf16(word), Qt::CaseInsensitive))
                return int(i);
        }
    }
    return -1;
}

const struct
{
    const char* key;
    int CsvMapping::*column;
} fields[] = {{"date", &CsvMapping::date},
              {"amount", &CsvMapping::amount},
              {"income", &CsvMapping::income},
              {"expense", &CsvMapping::expense},
              {"description", &CsvMapping::description},
              {"counterparty", &CsvMapping::counterparty},
              {"currency", &CsvMapping::currency},
              {"status", &CsvMapping::status}};

// The currency column of the amount column: "Валюта платежа" beside "Сумма платежа", else the
// first one that names a currency.
int currencyColumn(const QStringList& header, int amount)
{
    if (amount >= 0) {
        const QString title = header[amount].trimmed();
        const qsizetype space = title.indexOf(QLatin1Char(' '));
        if (space > 0) {
            const QString paired = QStringLiteral("валюта") + title.mid(space);
            for (qsizetype i = 0; i < header.size(); ++i) {
                if (header[i].trimmed().compare(paired, Qt::CaseInsensitive) == 0)
                    return int(i);
            }
        }
    }
    return columnWith(header, {u"валюта", u"currency"});
}
} // namespace

QString CsvMapping::missing() const
{
    if (date < 0)
        return QStringLiteral("Выберите столбец с датой");
    if (amount < 0 && income < 0 && expense < 0)
        return QStringLiteral("Выберите столбец суммы или столбцы прихода и расхода");
    return {};
}

CsvMapping CsvMapping::guess(const QStringList& header)
{
    CsvMapping mapping;
    mapping.date = columnWith(header, {u"дата операции", u"дата", u"date"});
    mapping.income = columnWith(header, {u"приход", u"поступлени", u"зачислени", u"кредит"});
    mapping.expense = columnWith(header, {u"расход", u"списани", u"дебет"});
    // The amount in the account's currency comes before the operation's own (a purchase abroad).
    if (mapping.income < 0 && mapping.expense < 0)
        mapping.amount = columnWith(
            header, {u"сумма платежа", u"в валюте счета", u"в валюте счёта", u"в валюте карты", u"сумма", u"amount"});
    mapping.currency = currencyColumn(header, mapping.amount);
    mapping.status = columnWith(header, {u"статус", u"status"});
    mapping.description = columnWith(header, {u"описание", u"назначение", u"комментарий", u"description"});
    mapping.counterparty = columnWith(header, {u"контрагент", u"получатель", u"плательщик", u"counterparty"});
    return mapping;
}

std::optional<CsvMapping> CsvMapping::forLayout(const QString& layoutsJson, const QString& headerLine, int columns)
{
    const QJsonObject layouts = QJsonDocument::fromJson(layoutsJson.toUtf8()).object();
    const QJsonValue kept = layouts.value(headerLine);
    if (!kept.isObject())
        return std::nullopt;
    CsvMapping mapping;
    for (const auto& field : fields) {
        const int column = kept.toObject().value(QLatin1String(field.key)).toInt(-1);
        if (column >= columns)
            return std::nullopt;
        mapping.*field.column = column < 0 ? -1 : column;
    }
    if (!mapping.missing().isEmpty())
        return std::nullopt;
    return mapping;
}

QString CsvMapping::withLayout(const QString& layoutsJson, const QString& headerLine, const CsvMapping& mapping)
{
    QJsonObject layouts = QJsonDocument::fromJson(layoutsJson.toUtf8()).object();
    QJsonObject kept;
    for (const auto& field : fields)
        kept.insert(QLatin1String(field.key), mapping.*field.column);
    layouts.insert(headerLine, kept);
    return QString::fromUtf8(QJsonDocument(layouts).toJson(QJsonDocument::Compact));
}
