#include "ClientsPage.h"

#include "ClientFormPage.h"
#include "data/AppDatabase.h"
#include "theme/Icons.h"
#include "widgets/Badge.h"
#include "widgets/ClearButton.h"
#include "widgets/EmptyState.h"
#include "widgets/RowCard.h"
#include "widgets/TextField.h"

#include <QLineEdit>

namespace {
bool matches(const Client& client, const QString& query)
{
    return query.isEmpty() || client.name.contains(query, Qt::CaseInsensitive) || client.inn.contains(query) ||
           client.note.contains(query, Qt::CaseInsensitive);
}
} // namespace

ClientsPage::ClientsPage(QWidget* parent)
    : ListPage(QStringLiteral("Контрагенты"), QStringLiteral("Добавить контрагента"), parent)
{
    setObjectName(QStringLiteral("clientsPage"));
    m_search = new TextField(QStringLiteral("search"), QStringLiteral("Поиск"));
    m_search->edit()->setPlaceholderText(QStringLiteral("Название, ИНН или заметка"));
    addClearButton(m_search->edit());
    connect(m_search->edit(), &QLineEdit::textChanged, this, [this] { _show(); });
    _reload();
}

ClientsPage::~ClientsPage() = default;

QList<QWidget*> ClientsPage::_stayingChildren() const
{
    return {m_search};
}

void ClientsPage::_reload()
{
    _showNewest(AppDatabase::instance().getClients(), [this](const QList<Client>& clients) {
        m_clients = clients;
        _show();
    });
}

void ClientsPage::_show()
{
    if (m_clients.isEmpty()) {
        m_search->hide();
        setChildren({m_search, new EmptyState(Icons::business, QStringLiteral("Контрагентов пока нет"),
                                              QStringLiteral("Добавьте клиента, которому выставляете счета."))});
        return;
    }
    m_search->show();
    const QString query = m_search->text().trimmed();
    QList<QWidget*> children{m_search};
    for (const Client& client : std::as_const(m_clients)) {
        if (!matches(client, query))
            continue;
        RowCard* card = editableRow(
            new Badge(Icons::business, Badge::Tone::PrimaryContainer), client.name, client.codesLine(),
            [this, client] { _open(client); }, Removal::Delete, [this, id = client.id] { _delete(id); });
        card->setObjectName(QStringLiteral("clientCard"));
        children << card;
    }
    if (children.size() == 1)
        children << new EmptyState(Icons::business, QStringLiteral("Ничего не найдено"),
                                   QStringLiteral("Измените запрос поиска."));
    setChildren(children);
}

void ClientsPage::_open(const std::optional<Client>& client)
{
    _openForm(new ClientFormPage(client));
}

void ClientsPage::_delete(qint64 id)
{
    _runThenReload(AppDatabase::instance().deleteClient(id));
}
