#include "CsvStatementBuilder.h"

#include "TextPool.h"
#include "async/AppError.h"
#include "models/OperationRules.h"

#include <cmath>
#include <utility>

namespace {
[[noreturn]] void fail(int line, const QString& message)
{
    throw AppError(QStringLiteral("Строка %1: %2").arg(line).arg(message));
}

QString field(const CsvTable::Row& row, int column)
{
    return row.field(column);
}

// A filled amount column as a number; an empty one as 0.
double amountIn(const CsvTable::Row& row, int column)
{
    const QString text = field(row, column);
    if (text.isEmpty())
        return 0;
    const std::optional<double> value = CsvStatementBuilder::amount(text);
    if (!value)
        fail(row.line, QStringLiteral("сумма «%1» не является числом").arg(text));
    return *value;
}

// A status of an operation that did not go through: "FAILED", "DECLINED", "Отклонена", "Отменена".
bool isDeclined(const QString& status)
{
    for (const char16_t* word : {u"fail", u"declin", u"reject", u"cancel", u"отклон", u"отмен", u"ошибк"}) {
        if (status.contains(QString::fromUtf16(word), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The signed amount of a row: positive an income, negative an expense.
double signedAmount(const CsvTable::Row& row, const CsvMapping& mapping)
{
    if (mapping.amount >= 0) {
        if (field(row, mapping.amount).isEmpty())
            fail(row.line, QStringLiteral("нет суммы"));
        return amountIn(row, mapping.amount);
    }
    const double income = std::abs(amountIn(row, mapping.income));
    const double expense = std::abs(amountIn(row, mapping.expense));
    if (income > 0 && expense > 0)
        fail(row.line, QStringLiteral("заполнены и приход, и расход"));
    if (field(row, mapping.income).isEmpty() && field(row, mapping.expense).isEmpty())
        fail(row.line, QStringLiteral("нет суммы"));
    return income > 0 ? income : -expense;
}
} // namespace

BankStatement CsvStatementBuilder::build(CsvTable table, const CsvMapping& mapping)
{
    BankStatement statement;
    statement.documents.reserve(table.rows.size());
    TextPool texts;
    for (CsvTable::Row& next : table.rows) {
        const CsvTable::Row row = std::exchange(next, {}); // its text goes once the payment is made
        BankDocument document;
        document.line = row.line;
        const QString dateText = field(row, mapping.date);
        if (dateText.isEmpty())
            fail(row.line, QStringLiteral("нет даты"));
        document.date = date(dateText);
        if (!document.date.isValid())
            fail(row.line, QStringLiteral("дата «%1» не читается").arg(dateText));
        if (!OperationRules::isValidDate(document.date))
            fail(row.line, QStringLiteral("дата «%1» вне 1900–2999 годов").arg(dateText));
        const double amount = signedAmount(row, mapping);
        if (amount == 0)
            continue; // a declined or informational row: nothing to keep
        const std::optional<double> stored = OperationRules::amount(std::abs(amount));
        if (!stored)
            fail(row.line, QStringLiteral("сумма %1 не является числом от 0,01 до 1 000 000 000 000")
                               .arg(field(row, mapping.amount >= 0 ? mapping.amount
                                               : amount > 0        ? mapping.income
                                                                   : mapping.expense)));
        document.amount = *stored;
        const bool income = amount > 0;
        document.stated = income ? BankDocument::Direction::Income : BankDocument::Direction::Expense;
        const QString counterparty = texts.shared(field(row, mapping.counterparty));
        (income ? document.payerName : document.payeeName) = counterparty;
        document.currency = texts.shared(field(row, mapping.currency).trimmed().toUpper());
        document.declined = isDeclined(field(row, mapping.status));
        document.purpose = texts.shared(field(row, mapping.description));
        if (document.purpose.isEmpty())
            document.purpose = counterparty;
        if (!statement.periodStart.isValid() || document.date < statement.periodStart)
            statement.periodStart = document.date;
        if (!statement.periodEnd.isValid() || document.date > statement.periodEnd)
            statement.periodEnd = document.date;
        statement.documents.append(std::move(document));
    }
    return statement;
}

std::optional<double> CsvStatementBuilder::amount(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace() && c != QChar(0x20BD) && c != QLatin1Char('+')) // ₽ and a leading plus
            plain.append(c == QChar(0x2212) ? QLatin1Char('-') : c);     // the typographic minus
    }
    const qsizetype comma = plain.lastIndexOf(QLatin1Char(','));
    const qsizetype point = plain.lastIndexOf(QLatin1Char('.'));
    const QChar decimal = comma > point ? QLatin1Char(',') : QLatin1Char('.');
    const QChar grouping = comma > point ? QLatin1Char('.') : QLatin1Char(',');
    plain.remove(grouping);
    if (plain.count(decimal) > 1)
        plain.remove(decimal); // "1,500,000": grouping only
    plain.replace(decimal, QLatin1Char('.'));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QDate CsvStatementBuilder::date(const QString& text)
{
    // The time of day, if any, is after a space or a "T".
    QString day = text.trimmed();
    const qsizetype time =
        day.indexOf(QLatin1Char(' ')) > 0 ? day.indexOf(QLatin1Char(' ')) : day.indexOf(QLatin1Char('T'));
    if (time > 0)
        day.truncate(time);
    for (const QString& format :
         {QStringLiteral("dd.MM.yyyy"), QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd/MM/yyyy"),
          QStringLiteral("dd.MM.yy"), QStringLiteral("d.M.yyyy")}) {
        QDate date = QDate::fromString(day, format);
        if (date.isValid()) {
            if (format == QStringLiteral("dd.MM.yy") && date.year() < 2000)
                date = date.addYears(100); // "26" is 2026, not 1926
            return date;
        }
    }
    return {};
}
