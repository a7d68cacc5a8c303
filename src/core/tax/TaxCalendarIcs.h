#pragma once

#include "models/TaxPayment.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// A year's tax calendar for the user's own calendar program (iCalendar, RFC 5545): one all-day
// event per payment and notice, with a reminder three days before. Each event's UID is made of
// the year, the kind and the period, so importing the file again updates the events instead of
// adding them twice. Lines end in CRLF and are folded at 75 octets.
class TaxCalendarIcs
{
public:
    // `stamp` is the moment of the export (DTSTAMP), `symbol` the currency of the amounts.
    static QByteArray content(int year, const QList<TaxPayment>& payments, const QString& symbol,
                              const QDateTime& stamp);
    // "tax-calendar-<year>.ics", beside the CSV file of the same year.
    static QString fileName(int year);

    // A TEXT value with "\", ";", "," and line breaks escaped.
    static QString escaped(const QString& text);
    // One content line, folded into lines of at most 75 octets, never inside a character.
    static QByteArray folded(const QString& line);
    // "Аванс УСН за 1 квартал 2026 — 95 610 ₽"; a notice without an amount.
    static QString summary(const TaxPayment& payment, const QString& symbol);
};
