#include "RowReader.h"

#include "async/AppError.h"

#include <QDateTime>

namespace {
bool isInteger(const QVariant& value)
{
    return value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int;
}

bool isNumber(const QVariant& value)
{
    return isInteger(value) || value.typeId() == QMetaType::Double;
}

bool isText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}
} // namespace

QVariant RowReader::present(const QString& key) const
{
    const QVariant value = m_row.value(key);
    return value.isNull() ? QVariant() : value;
}

void RowReader::fail(const QString& key) const
{
    throw AppError(QStringLiteral("Некорректные данные в базе: поле %1").arg(key));
}

qint64 RowReader::requiredInt(const QString& key) const
{
    const QVariant value = present(key);
    if (!isInteger(value))
        fail(key);
    return value.toLongLong();
}

QString RowReader::requiredText(const QString& key) const
{
    const QVariant value = present(key);
    if (!isText(value))
        fail(key);
    return value.toString();
}

double RowReader::requiredNumber(const QString& key) const
{
    const QVariant value = present(key);
    if (!isNumber(value))
        fail(key);
    return value.toDouble();
}

QDate RowReader::requiredDate(const QString& key) const
{
    const QDate date = parseDate(requiredText(key));
    if (!date.isValid())
        fail(key);
    return date;
}

QDate RowReader::parseDate(const QString& text)
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() ? date : QDateTime::fromString(text, Qt::ISODate).date();
}

std::optional<qint64> RowReader::optionalInt(const QString& key) const
{
    const QVariant value = present(key);
    if (!value.isValid())
        return std::nullopt;
    if (!isInteger(value))
        fail(key);
    return value.toLongLong();
}

std::optional<QString> RowReader::optionalText(const QString& key) const
{
    const QVariant value = present(key);
    if (!value.isValid())
        return std::nullopt;
    if (!isText(value))
        fail(key);
    return value.toString();
}

QString RowReader::textOr(const QString& key, const QString& fallback) const
{
    return optionalText(key).value_or(fallback);
}

bool RowReader::activeFlag(const QString& key) const
{
    const QVariant value = present(key);
    if (!value.isValid())
        return true;
    return isNumber(value) && value.toDouble() == 1.0;
}
