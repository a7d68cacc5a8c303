#pragma once

#include "models/OwnDetails.h"

// A sole trader's details that every invoice needs, with an account that matches its БИК.
inline OwnDetails sampleSupplier()
{
    OwnDetails details;
    details.name = QStringLiteral("Петрова Анна Сергеевна");
    details.inn = QStringLiteral("500100732259");
    details.bik = QStringLiteral("044525974");
    details.bankName = QStringLiteral("АО «ТБанк»");
    details.correspondentAccount = QStringLiteral("30101810145250000974");
    details.account = QStringLiteral("40802810400000012345");
    return details;
}
