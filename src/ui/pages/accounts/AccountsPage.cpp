#include "AccountsPage.h"

#include "AccountFormPage.h"
#include "AccountTile.h"
#include "data/AppDatabase.h"
#include "theme/Icons.h"
#include "widgets/EmptyState.h"

AccountsPage::AccountsPage(QWidget* parent) : ListPage(QStringLiteral("Счета"), QStringLiteral("Добавить счёт"), parent)
{
    setObjectName(QStringLiteral("accountsPage"));
    _reload();
}

AccountsPage::~AccountsPage() = default;

void AccountsPage::_reload()
{
    _showNewest(AppDatabase::instance().getAllAccounts(), [this](const QList<Account>& accounts) { _show(accounts); });
}

void AccountsPage::_show(const QList<Account>& accounts)
{
    if (accounts.isEmpty()) {
        setChildren({new EmptyState(Icons::wallet, QStringLiteral("Счетов пока нет"),
                                    QStringLiteral("Добавьте первый счёт для учёта баланса."))});
        return;
    }
    QList<QWidget*> tiles;
    for (const Account& account : accounts)
        tiles << new AccountTile(
            account, [this, account] { _open(account); }, [this, id = account.id] { _delete(id); });
    setChildren(tiles);
}

void AccountsPage::_open(const std::optional<Account>& account)
{
    _openForm(new AccountFormPage(account));
}

void AccountsPage::_delete(qint64 id)
{
    _runThenReload(AppDatabase::instance().deleteAccount(id));
}
