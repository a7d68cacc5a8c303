#pragma once

#include <QDate>
#include <QSharedData>
#include <QString>

// What a bank's payment order says besides what every statement row has: the document's kind and
// number, both sides' accounts and ИНН, the budget code and the days the money moved. A 1C
// statement's documents carry it; a card export's rows have none and cost nothing for it.
struct PaymentOrder : QSharedData
{
    QString type; // "Платежное поручение", …
    QString number;
    QString payerAccount;
    QString payerInn;
    QString payerKpp;
    QString payerBik; // the payer's bank
    QString payeeAccount;
    QString payeeInn;
    QString payeeKpp;
    QString payeeBik;
    QString budgetCode; // ПоказательКБК: a payment to the budget (a tax, contributions)
    QDate debitedDate;  // ДатаСписано
    QDate creditedDate; // ДатаПоступило
};
