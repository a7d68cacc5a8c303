#include "OperationFormData.h"

#include "async/FutureChain.h"
#include "data/AppDatabase.h"

void OperationFormData::fillUnset(OperationKind kind, std::optional<qint64>& projectId,
                                  std::optional<qint64>& categoryId, QString& currency) const
{
    if (!projectId && !projects.isEmpty())
        projectId = projects.first().id;
    if (!categoryId && categories(kind).size() == 1)
        categoryId = categories(kind).first().id; // nothing to choose between
    if (!categoryId && !expenseCategories.isEmpty())
        categoryId = expenseCategories.first().id;
    if (!categoryId && !incomeCategories.isEmpty())
        categoryId = incomeCategories.first().id;
    if (currency.isEmpty())
        currency = base.code;
}

QFuture<OperationFormData> OperationFormData::load(std::optional<qint64> edited)
{
    AppDatabase& db = AppDatabase::instance();
    const QFuture<QList<Project>> projects = db.getProjects();
    const QFuture<QList<Category>> incomes = db.getCategories(OperationKind::Income);
    const QFuture<QList<Category>> expenses = db.getCategories(OperationKind::Expense);
    const QFuture<QList<Currency>> currencies = db.getCurrencies();
    const QFuture<Currency> base = db.getBaseCurrency();
    const QFuture<QMap<QString, double>> rubRates = db.getRubRates();
    const QFuture<std::optional<double>> stored =
        edited ? db.getOperationRubRate(*edited) : QtFuture::makeReadyFuture(std::optional<double>());
    const QFuture<QString> document = edited ? db.getOperationDocument(*edited) : QtFuture::makeReadyFuture(QString());
    // The accounts come last, so the others are done when they arrive; a failure of any of them
    // is rethrown by its result() and fails the whole load.
    QFuture<QList<Account>> accounts = db.getAccounts();
    return FutureChain::chain(accounts, [=](const QList<Account>& active) {
        QList<Currency> activeCurrencies;
        for (const Currency& currency : currencies.result()) {
            if (currency.isActive)
                activeCurrencies << currency;
        }
        return OperationFormData{projects.result(), incomes.result(), expenses.result(),
                                 activeCurrencies,  base.result(),    active,
                                 rubRates.result(), stored.result(),  document.result()};
    });
}
