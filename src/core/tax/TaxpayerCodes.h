#pragma once

#include <QString>
#include <optional>

// Checks of the codes a sole trader gives on the tax settings page; each returns the message to
// show, or nothing when the code is right. An empty code is allowed: it is not given yet.
namespace TaxpayerCodes {
// A person's ИНН: 12 digits, the last two check digits (приказ ФНС России от 29.06.2012
// № ММВ-7-6/435@, the algorithm of the check digits).
std::optional<QString> innProblem(const QString& inn);
// A client's ИНН: 10 digits for a firm (the last a check digit), 12 for a person, by the same
// order.
std::optional<QString> clientInnProblem(const QString& inn);
// КПП: 9 characters, the fifth and sixth digits or capital Latin letters (приказ ФНС России от
// 29.06.2012 № ММВ-7-6/435@).
std::optional<QString> kppProblem(const QString& kpp);
// ОКТМО: 8 digits for a municipality, 11 for a settlement in it (ОК 033-2013).
std::optional<QString> oktmoProblem(const QString& oktmo);
// ОГРНИП: 15 digits; the last is the remainder of the first 14 as a number divided by 13, its
// last digit (приказ ФНС России от 31.08.2020 № ЕД-7-14/617@, the structure of the number).
std::optional<QString> ogrnipProblem(const QString& ogrnip);
// БИК: 9 digits, "04" first for a bank in Russia (Положение Банка России от 24.09.2020 № 732-П).
std::optional<QString> bikProblem(const QString& bik);
// A bank account: 20 digits whose control key (the ninth digit) agrees with the bank's БИК.
std::optional<QString> accountProblem(const QString& account, const QString& bik);
// The bank's correspondent account: 20 digits from "30101", its key checked against the БИК.
std::optional<QString> correspondentAccountProblem(const QString& account, const QString& bik);
// The control key rule of the Bank of Russia (Правила ведения бухгалтерского учета,
// Положение от 27.02.2017 № 579-П, приложение: the calculation of the key): the БИК's last three
// digits (a client's account) or "0" and its fifth and sixth (a correspondent account, or an
// account at a cash settlement centre of the Bank of Russia) before the 20 digits, weighted
// 7, 1, 3 over and over; the last digits of the products add up to a multiple of 10.
bool bankAccountMatchesBik(const QString& account, const QString& bik);
} // namespace TaxpayerCodes
