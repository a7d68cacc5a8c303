#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Which columns of a card bank's CSV hold what: the date, and either one signed amount or an
// income and an expense column; the description, the counterparty, the amount's currency and
// the operation's status are optional. Columns
// are counted from 0; -1 is "none". Kept per file layout (the header line) as JSON under the
// import_csv_layouts setting.
struct CsvMapping
{
    int date = -1;
    int amount = -1; // signed: below zero an expense
    int income = -1;
    int expense = -1;
    int description = -1;
    int counterparty = -1;
    int currency = -1;
    int status = -1; // "OK", "FAILED", "Отклонена"…

    bool operator==(const CsvMapping&) const = default;

    // Empty when complete, else what is missing, as the user reads it.
    QString missing() const;
    // The columns whose titles say what they hold ("Дата операции", "Сумма", "Описание"…).
    static CsvMapping guess(const QStringList& header);

    // The mapping kept for `headerLine` in the setting's JSON, if any (and if it fits `columns`).
    static std::optional<CsvMapping> forLayout(const QString& layoutsJson, const QString& headerLine, int columns);
    // The setting's JSON with `mapping` kept for `headerLine`.
    static QString withLayout(const QString& layoutsJson, const QString& headerLine, const CsvMapping& mapping);
};
