#pragma once

#include "models/InvoicePayment.h"

#include <optional>

namespace SQLite {
class Database;
}

// The project, category and account the last payment of a client's invoice went to, kept in
// app_settings as JSON by client, so that the next payment of that client is booked alike.
class InvoicePaymentChoices
{
public:
    static std::optional<InvoicePayment> read(SQLite::Database& db, qint64 clientId);
    static void remember(SQLite::Database& db, qint64 clientId, const InvoicePayment& payment);
};
