#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

// Typed access to one result row for the records' fromMap. A required value that is missing or
// of the wrong type throws an AppError naming the column, so a damaged row reaches the page
// that asked for it as an ordinary failure.
class RowReader
{
public:
    explicit RowReader(const QVariantMap& row) : m_row(row) {}

    qint64 requiredInt(const QString& key) const;
    QString requiredText(const QString& key) const;
    double requiredNumber(const QString& key) const; // an integer is widened
    QDate requiredDate(const QString& key) const;    // ISO-8601 date, as in the stored date form

    std::optional<qint64> optionalInt(const QString& key) const;
    std::optional<QString> optionalText(const QString& key) const;
    QString textOr(const QString& key, const QString& fallback) const;
    // An ISO-8601 date, as in the stored date form, or a date and time; invalid otherwise.
    static QDate parseDate(const QString& text);

    // Missing: true; otherwise true exactly when the value is 1.
    bool activeFlag(const QString& key) const;

private:
    [[noreturn]] void fail(const QString& key) const;
    QVariant present(const QString& key) const; // invalid for a missing key or NULL

    const QVariantMap& m_row;
};
