#pragma once

#include "ImportCandidate.h"
#include "ImportPlanner.h"
#include "ImportRule.h"
#include "models/Account.h"
#include "models/Client.h"
#include "models/Invoice.h"

#include <QList>

#include <optional>

// A statement planned against the ledger: the rows as the import would store them, with the
// projects, categories and rules they were planned with (the page offers the same ones).
struct ImportPlan
{
    BankStatement statement; // the candidates' documents
    QList<ImportCandidate> candidates;
    ImportPlanner::Reference reference;
    QList<ImportRule> rules;
    QList<Account> accounts;       // the active ones, offered for the payments
    QString accountKey;            // the statement's bank account, see ImportAccounts
    std::optional<qint64> account; // the one suggested
    QList<Client> clients;         // the payments' counterparties are found among them
    QList<Invoice> unpaidInvoices; // the ones a payment may pay
};
