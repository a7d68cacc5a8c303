#pragma once

#include <QDate>
#include <QString>

// One row of section I of the book of incomes and expenses.
struct IncomeBookEntry
{
    QDate date;
    QString document; // "Дата и номер первичного документа": "15.03.2026, п/п № 118"
    QString content;  // "Содержание операции"
    double income = 0;
    double expense = 0;

    // The row of one operation: the bank's payment number that an import keeps at the end of the
    // description ("… (п/п №118)") goes into the document column, else the document number kept
    // with the operation ("№ 5"); without a description the content is the category and the
    // project. The operation's client is named after the content unless it already names them:
    // "Оплата по счёту № 5, ООО «Ромашка»".
    static IncomeBookEntry ofOperation(QDate date, const QString& description, const QString& category,
                                       const QString& project, bool income, double amount,
                                       const QString& documentNumber = {}, const QString& client = {});
};
