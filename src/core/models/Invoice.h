#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// One line of an invoice (and of the act made from it): what was done, how much of it, in what
// unit and at what price in roubles.
struct InvoiceLine
{
    static constexpr int descriptionLimit = 300;
    static constexpr int unitLimit = 20;
    static constexpr double maxQuantity = 1e6;

    QString description;
    double quantity = 1;
    QString unit = QStringLiteral("усл. ед.");
    double price = 0;

    // The line's sum in kopecks: the price in kopecks times the quantity, rounded half away from
    // zero, as a bank rounds a line.
    qint64 sumKopecks() const;
    // What is wrong with the line, or nothing; `number` is its place, from 1, for the message.
    std::optional<QString> problem(int number) const;
};

// What `lines` come to, in kopecks.
qint64 linesTotalKopecks(const QList<InvoiceLine>& lines);

// An invoice ("Счёт на оплату") to a client: its number, unique within the year of its date,
// its lines, and the income operation that paid it once it is paid.
struct Invoice
{
    static constexpr int maxNumber = 999999;
    static constexpr int maxLines = 200;

    qint64 id = 0;
    int number = 0;
    QDate date;
    qint64 clientId = 0;
    std::optional<QDate> dueDate;
    QList<InvoiceLine> lines;
    std::optional<qint64> paymentOperationId; // the income that paid it
    std::optional<QDate> paidOn;              // that income's day, as read

    int year() const { return date.year(); }
    qint64 totalKopecks() const { return linesTotalKopecks(lines); }
    // "Выставлен", "Просрочен" (past its due date on `today` and unpaid) or "Оплачен"; the list
    // says "Оплачен 20.12.2026" (statusLine).
    QString status(QDate today) const;
    QString statusLine(QDate today) const;
    bool isOverdue(QDate today) const;
    // The first thing the data layer refuses, with the message the editor shows, or nothing.
    std::optional<QString> problem() const;
};
