#pragma once

#include <QString>
#include <optional>

// Checks of the codes a sole trader gives on the tax settings page; each returns the message to
// show, or nothing when the code is right. An empty code is allowed: it is not given yet.
namespace TaxpayerCodes {
// A person's ИНН: 12 digits, the last two check digits (приказ ФНС России от 29.06.2012
// № ММВ-7-6/435@, the algorithm of the check digits).
std::optional<QString> innProblem(const QString& inn);
// ОКТМО: 8 digits for a municipality, 11 for a settlement in it (ОК 033-2013).
std::optional<QString> oktmoProblem(const QString& oktmo);
} // namespace TaxpayerCodes
