#pragma once

#include <QDateTime>
#include <QString>

// The magnitude of `amount` with two decimals under Russian conventions, without a symbol:
// "3 490,00" (groups joined by U+00A0).
QString formatAmount(double amount);
// The magnitude of `amount` with two decimals under Russian conventions (groups of three joined
// by U+00A0, a decimal comma), one ordinary space and the symbol: "3 490,00 ₽". Callers that
// show a sign put it in front themselves.
QString formatMoney(const QString& symbol, double amount);
// A balance, which may be negative: formatMoney with "-" in front of an amount that rounds
// below zero (an overdrawn account must read as negative).
QString formatBalance(const QString& symbol, double balance);

// A share with one decimal, a comma and a no-break space before the sign: "84,2 %".
QString formatPercent(double percent);
// A currency rate as Russians write it: a decimal comma, grouped digits, no trailing zeros, at
// most six decimals: "90", "0,0123", "12 345,5".
QString formatRate(double rate);
// A file's size in binary units with a decimal comma: "512 байт", "1,5 КБ", "52 КБ", "3,4 МБ".
QString formatFileSize(qint64 bytes);
// A moment as the app shows it: "16 декабря 2026, 22:16".
QString formatDateTime(const QDateTime& time);

// The Russian word form for `count`: countForm(1, "день", "дня", "дней") is "день", 3 gives
// "дня", 11 and 25 give "дней".
QString countForm(qint64 count, const QString& one, const QString& few, const QString& many);

// "январь" … "декабрь" for 1 … 12; any other number as its decimal text.
QString getMonthName(int month);
