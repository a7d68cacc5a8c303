#pragma once

#include "models/Client.h"
#include "widgets/ListPage.h"

class TextField;

// "Контрагенты": the clients invoices go to, by name, found by name, ИНН or note as the search
// field is typed; add, edit, delete.
class ClientsPage final : public ListPage
{
    Q_OBJECT

public:
    explicit ClientsPage(QWidget* parent = nullptr);
    ~ClientsPage() override;

    void _reload() override;

private:
    void _openNew() override { _open(std::nullopt); }
    void _open(const std::optional<Client>& client);
    void _delete(qint64 id);
    void _show();
    QList<QWidget*> _stayingChildren() const override;

    QList<Client> m_clients;
    TextField* m_search;
};
