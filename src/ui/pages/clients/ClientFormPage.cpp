#include "ClientFormPage.h"

#include "async/FutureChain.h"
#include "data/AppDatabase.h"
#include "widgets/TextField.h"

#include <QLineEdit>

namespace {
using Field = Client::Field;

struct FieldText
{
    Field field;
    const char* name;
    const char16_t* label;
    QString Client::*value;
    const char16_t* placeholder;
};

const FieldText fieldTexts[] = {
    {Field::Name, "name", u"Название или ФИО", &Client::name, u"ООО «Ромашка»"},
    {Field::Inn, "inn", u"ИНН", &Client::inn, u"10 цифр у организации, 12 у человека"},
    {Field::Kpp, "kpp", u"КПП", &Client::kpp, u"9 знаков, у организации"},
    {Field::Address, "address", u"Адрес", &Client::address, u"Индекс, город, улица, дом"},
    {Field::Bik, "bik", u"БИК банка", &Client::bik, u"Необязательно"},
    {Field::Account, "account", u"Расчётный счёт", &Client::account, u"Необязательно"},
    {Field::Note, "note", u"Заметка", &Client::note, u"Необязательно"},
};
} // namespace

ClientFormPage::ClientFormPage(const std::optional<Client>& client, QWidget* parent)
    : FormPage(client ? QStringLiteral("Контрагент") : QStringLiteral("Новый контрагент"), parent), m_client(client)
{
    setObjectName(QStringLiteral("clientFormPage"));
    for (const FieldText& text : fieldTexts) {
        TextField* field = addTextField(QString::fromLatin1(text.name), QString::fromUtf16(text.label));
        field->edit()->setPlaceholderText(QString::fromUtf16(text.placeholder));
        if (client)
            field->setText((*client).*text.value);
        m_fields.insert(text.field, field);
    }
    m_fields.value(Field::Name)->edit()->setMaxLength(Client::nameLimit);
    addSaveButton();
    _markFilled();
    setInitialFocus(m_fields.value(Field::Name)->edit());
}

ClientFormPage::~ClientFormPage() = default;

Client ClientFormPage::_typed() const
{
    Client client = m_client.value_or(Client());
    for (const FieldText& text : fieldTexts)
        client.*text.value = m_fields.value(text.field)->text().trimmed();
    return client;
}

bool ClientFormPage::_validate()
{
    const Client client = _typed();
    bool valid = true;
    for (const FieldText& text : fieldTexts) {
        const std::optional<QString> problem = client.problem(text.field);
        valid = require(m_fields.value(text.field), !problem, problem.value_or(QString())) && valid;
    }
    return valid;
}

QFuture<void> ClientFormPage::_write()
{
    AppDatabase& db = AppDatabase::instance();
    const Client client = _typed();
    if (m_client)
        return FutureChain::chain(db.updateClient(client), [](int) {});
    return FutureChain::chain(db.addClient(client), [](qint64) {});
}
