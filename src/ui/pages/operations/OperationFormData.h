#pragma once

#include "models/Account.h"
#include "models/Category.h"
#include "models/Currency.h"
#include "models/Project.h"

#include <QFuture>
#include <QList>
#include <QMap>
#include <optional>

// The reference lists an operation editor offers: active projects by name, the categories of
// each kind by name, the active currencies by code, the base currency and the active accounts.
struct OperationFormData
{
    QList<Project> projects;
    QList<Category> incomeCategories;
    QList<Category> expenseCategories;
    QList<Currency> currencies;
    Currency base;
    QList<Account> accounts;
    QMap<QString, double> rubRates;      // roubles for one unit of each currency, today
    std::optional<double> storedRubRate; // the rate of the day the edited operation keeps
    QString storedDocument;              // the document number it keeps

    const QList<Category>& categories(OperationKind kind) const
    {
        return kind == OperationKind::Income ? incomeCategories : expenseCategories;
    }

    // The choices still unset: the first project; the kind's category when it has only one, else
    // the first expense category (else the first income one, whatever the kind); the base currency.
    void fillUnset(OperationKind kind, std::optional<qint64>& projectId, std::optional<qint64>& categoryId,
                   QString& currency) const;

    // All the loads at once; they run one after another on the database worker. `edited`: the
    // operation whose kept rate and document to read.
    static QFuture<OperationFormData> load(std::optional<qint64> edited = std::nullopt);
};
