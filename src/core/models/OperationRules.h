#pragma once

#include <QDate>
#include <QString>
#include <optional>

struct NewOperationData;

// What an operation may hold, wherever it comes from (the editor, an import, the data layer): an
// amount above zero and at most a trillion, to the kopeck; a date of the years 1900 to 2999 (the
// ledger stores yyyy-MM-dd with four digits); a description of at most 200 characters without
// control characters; for another currency a rouble rate of the day above 0.
namespace OperationRules {
constexpr double maxAmount = 1e12;
constexpr int descriptionLimit = 200;
constexpr int firstYear = 1900;
constexpr int lastYear = 2999;
constexpr double maxRubRate = 1e6; // roubles for one unit of a currency; none comes near
constexpr int documentNumberLimit = 50;

// The amount rounded to the kopeck, or nothing when it is not within 0,01 … 1 000 000 000 000.
std::optional<double> amount(double value);
bool isValidDate(QDate date);
// The text without control characters (a line break becomes a space), cut to the limit.
QString description(const QString& text);
// What is wrong with a one-line text field of `what` ("Адрес"): more than `limit` characters or a
// control character; nothing when it can be kept.
std::optional<QString> lineProblem(const QString& text, int limit, const QString& what);
// What is wrong with a typed amount of an operation or a payment ("Введите сумму числом…",
// "Введите положительную сумму", "Сумма не может быть больше…"), or nothing when it can be stored.
std::optional<QString> typedAmountProblem(const QString& text);
// What is wrong with the rouble rate of an operation's day, if anything: it is above 0 and at
// most maxRubRate.
std::optional<QString> rubRateProblem(double rate);
// Why `data` cannot be stored, if it cannot ("Сумма должна быть …", "Дата должна быть …",
// "Описание …"): the data layer refuses what the editor and the import never give it.
std::optional<QString> problem(const NewOperationData& data);
} // namespace OperationRules
