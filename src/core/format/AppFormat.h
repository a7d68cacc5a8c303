#pragma once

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

// "январь" … "декабрь" for 1 … 12; any other number as its decimal text.
QString getMonthName(int month);
