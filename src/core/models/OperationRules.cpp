#include "OperationRules.h"

#include "NewOperationData.h"
#include "format/AmountInput.h"

#include <algorithm>
#include <cmath>

namespace OperationRules {

std::optional<double> amount(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double kopecks = std::round(value * 100) / 100;
    if (kopecks < 0.01 || kopecks > maxAmount)
        return std::nullopt;
    return kopecks;
}

bool isValidDate(QDate date)
{
    return date.isValid() && date.year() >= firstYear && date.year() <= lastYear;
}

QString description(const QString& text)
{
    const auto control = [](QChar c) { return c.category() == QChar::Other_Control; };
    if (text.size() <= descriptionLimit && std::none_of(text.cbegin(), text.cend(), control))
        return text; // shared, not copied: an import of many rows holds each text once
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            clean.append(QLatin1Char(' '));
        else if (c.category() != QChar::Other_Control)
            clean.append(c);
    }
    return clean.left(descriptionLimit);
}

std::optional<QString> lineProblem(const QString& text, int limit, const QString& what)
{
    if (text.size() > limit)
        return QStringLiteral("%1: не длиннее %2 символов").arg(what).arg(limit);
    // Checked here, not by description(), which also cuts at a description's own limit.
    if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return QStringLiteral("%1: одной строкой, без управляющих символов").arg(what);
    return std::nullopt;
}

std::optional<QString> typedAmountProblem(const QString& text)
{
    const std::optional<double> typed = parseAmountInput(text);
    if (!typed)
        return amountInputMessage();
    if (*typed > maxAmount)
        return QStringLiteral("Сумма не может быть больше 1 000 000 000 000");
    if (!amount(*typed))
        return QStringLiteral("Введите положительную сумму");
    return std::nullopt;
}

std::optional<QString> rubRateProblem(double rate)
{
    if (!std::isfinite(rate) || rate <= 0 || rate > maxRubRate)
        return QStringLiteral("Курс должен быть больше 0 и не больше 1 000 000 ₽");
    return std::nullopt;
}

std::optional<QString> problem(const NewOperationData& data)
{
    if (!amount(data.amount))
        return QStringLiteral("Сумма должна быть от 0,01 до 1 000 000 000 000");
    if (!isValidDate(data.date))
        return QStringLiteral("Дата должна быть в 1900–2999 годах");
    if (data.description.size() > descriptionLimit)
        return QStringLiteral("Описание должно быть не длиннее %1 символов").arg(descriptionLimit);
    if (description(data.description) != data.description)
        return QStringLiteral("Описание не должно содержать переводов строки и управляющих символов");
    if (const std::optional<QString> document =
            lineProblem(data.documentNumber, documentNumberLimit, QStringLiteral("Номер документа")))
        return document;
    if (data.rubRate)
        return rubRateProblem(*data.rubRate);
    return std::nullopt;
}

} // namespace OperationRules
