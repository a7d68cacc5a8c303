#pragma once

#include "ImportCandidate.h"
#include "ImportPlanner.h"
#include "ImportRule.h"

#include <QList>

// A statement planned against the ledger: the rows as the import would store them, with the
// projects, categories and rules they were planned with (the page offers the same ones).
struct ImportPlan
{
    BankStatement statement; // the candidates' documents
    QList<ImportCandidate> candidates;
    ImportPlanner::Reference reference;
    QList<ImportRule> rules;
};
