#pragma once

#include "models/OwnDetails.h"

namespace SQLite {
class Database;
}

// "Мои реквизиты" in app_settings: the name and ИНН under the tax settings' keys, the rest as one
// JSON object. A damaged object (a restored copy) reads as no details, and is logged.
class OwnDetailsTable
{
public:
    static OwnDetails read(SQLite::Database& db);
    // Every field checked as the page checks it; the texts trimmed; in one transaction.
    static void write(SQLite::Database& db, const OwnDetails& details);
};
