#pragma once

#include <QByteArray>

// A real-looking bank statement in the 1C exchange format (CP1251, CRLF) with `documents`
// payments in March 2025 to and from the own accounts 40802810900000000001 and …0002: customers paying
// invoices, rent, hosting, taxes, card top-ups; every fifth one an own transfer.
QByteArray statementFixture(int documents);

// A card bank's CSV export (CP1251, ";", quoted, CRLF) with `rows` card payments and incoming
// transfers in March 2025: date with time, signed amount with a decimal comma, currency,
// description (now and then holding a quoted ";").
QByteArray cardExportFixture(int rows);
