#pragma once

#include "models/Account.h"
#include "widgets/ListPage.h"

// "Счета": every account with its balance, the active ones first; add, edit, switch off.
class AccountsPage final : public ListPage
{
    Q_OBJECT

public:
    explicit AccountsPage(QWidget* parent = nullptr);
    ~AccountsPage() override;

    void _reload() override;

private:
    void _openNew() override { _open(std::nullopt); }
    void _open(const std::optional<Account>& account);
    void _delete(qint64 id);
    void _show(const QList<Account>& accounts);
};
