#include "TaxCalendarIcs.h"

#include "format/AppFormat.h"

#include <QTimeZone>

namespace {
const QByteArray crlf("\r\n");
constexpr int maxOctets = 75; // RFC 5545, 3.1

QString day(QDate date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

// Whole roubles as the tax is paid; kopecks only where there are some (НПД).
QString amountText(double amount, const QString& symbol)
{
    QString text = formatMoney(symbol, amount);
    const QString noKopecks = QStringLiteral(",00");
    const qsizetype at = text.indexOf(noKopecks);
    if (at >= 0)
        text.remove(at, noKopecks.size());
    return text;
}

// A payment paid in full stays in the calendar (the same UID, so a calendar that imported it
// updates it) as "Оплачено" and without a reminder.
void event(QByteArray& out, int year, const TaxPayment& payment, const QString& symbol, const QString& stamp, bool done)
{
    const QString text = TaxCalendarIcs::escaped((done ? QStringLiteral("Оплачено: ") : QString()) +
                                                 TaxCalendarIcs::summary(payment, symbol));
    QStringList lines{
        QStringLiteral("BEGIN:VEVENT"),
        QStringLiteral("UID:%1-%2-%3@brevink").arg(year).arg(payment.kind, payment.periodCode),
        QStringLiteral("DTSTAMP:") + stamp,
        QStringLiteral("DTSTART;VALUE=DATE:") + day(payment.dueDate),
        QStringLiteral("DTEND;VALUE=DATE:") + day(payment.dueDate.addDays(1)),
        QStringLiteral("SUMMARY:") + text,
        QStringLiteral("TRANSP:TRANSPARENT"),
    };
    if (!done) {
        lines << QStringLiteral("BEGIN:VALARM") << QStringLiteral("ACTION:DISPLAY")
              << QStringLiteral("DESCRIPTION:") + text << QStringLiteral("TRIGGER:-P3D")
              << QStringLiteral("END:VALARM");
    }
    lines << QStringLiteral("END:VEVENT");
    for (const QString& line : lines)
        out += TaxCalendarIcs::folded(line);
}

bool paidInFull(const TaxPayment& payment)
{
    return payment.isPayable() && payment.isPaid() && payment.left() <= 0;
}

// The advance a notice of УСН is about: the one of its period.
const TaxPayment* noticed(const TaxPayment& notice, const QList<TaxPayment>& payments)
{
    for (const TaxPayment& payment : payments) {
        if (payment.kind == QLatin1String("usn_advance") && payment.periodCode == notice.periodCode)
            return &payment;
    }
    return nullptr;
}
} // namespace

QByteArray TaxCalendarIcs::content(int year, const QList<TaxPayment>& payments, const QString& symbol,
                                   const QDateTime& stamp)
{
    const QString utcStamp = stamp.toTimeZone(QTimeZone::utc()).toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QByteArray out;
    for (const QString& line :
         {QStringLiteral("BEGIN:VCALENDAR"), QStringLiteral("VERSION:2.0"), QStringLiteral("PRODID:-//Brevink//RU"),
          QStringLiteral("CALSCALE:GREGORIAN"), QStringLiteral("METHOD:PUBLISH"),
          QStringLiteral("X-WR-CALNAME:") + escaped(QStringLiteral("Налоги %1").arg(year))})
        out += folded(line);
    for (const TaxPayment& payment : payments) {
        if (payment.kind == QLatin1String("usn_notice")) {
            // The notice follows its advance: none for an advance of nothing, done when it is paid.
            const TaxPayment* advance = noticed(payment, payments);
            if (advance && advance->amount > 0)
                event(out, year, payment, symbol, utcStamp, paidInFull(*advance));
        } else if (payment.isNotice() || payment.amount > 0) { // a reduction or a nothing is no date to keep
            event(out, year, payment, symbol, utcStamp, paidInFull(payment));
        }
    }
    out += folded(QStringLiteral("END:VCALENDAR"));
    return out;
}

QString TaxCalendarIcs::fileName(int year)
{
    return QStringLiteral("tax-calendar-%1.ics").arg(year);
}

QString TaxCalendarIcs::escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u';' || c == u',')
            out += QLatin1Char('\\');
        if (c == u'\n') {
            out += QStringLiteral("\\n");
            continue;
        }
        // Any other control character (a symbol or a name from a restored copy) is left out: a
        // calendar program reads it as the end of the line or worse.
        if (c.category() != QChar::Other_Control)
            out += c;
    }
    return out;
}

QByteArray TaxCalendarIcs::folded(const QString& line)
{
    const QByteArray utf8 = line.toUtf8();
    QByteArray out;
    qsizetype start = 0;
    int room = maxOctets;
    while (utf8.size() - start > room) {
        qsizetype end = start + room;
        while (end > start && (uchar(utf8[end]) & 0xC0) == 0x80) // not inside a character
            --end;
        out += utf8.mid(start, end - start) + crlf + ' ';
        start = end;
        room = maxOctets - 1; // the space that continues the line counts
    }
    return out + utf8.mid(start) + crlf;
}

QString TaxCalendarIcs::summary(const TaxPayment& payment, const QString& symbol)
{
    if (payment.isNotice())
        return payment.what();
    return payment.what() + QStringLiteral(" — ") + amountText(payment.amount, symbol);
}
