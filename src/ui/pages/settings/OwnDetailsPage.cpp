#include "OwnDetailsPage.h"

#include "data/AppDatabase.h"
#include "widgets/TextField.h"

#include <QLineEdit>

namespace {
using Field = OwnDetails::Field;

struct FieldText
{
    Field field;
    const char* name;
    const char16_t* label;
    QString OwnDetails::*value;
    const char16_t* placeholder;
};

const FieldText fieldTexts[] = {
    {Field::Name, "name", u"ФИО предпринимателя", &OwnDetails::name, u"Иванов Иван Иванович"},
    {Field::Inn, "inn", u"ИНН", &OwnDetails::inn, u"12 цифр"},
    {Field::Ogrnip, "ogrnip", u"ОГРНИП", &OwnDetails::ogrnip, u"15 цифр; у самозанятого без ИП — пусто"},
    {Field::Address, "address", u"Адрес места жительства", &OwnDetails::address, u"Индекс, город, улица, дом"},
    {Field::Bik, "bik", u"БИК банка", &OwnDetails::bik, u"9 цифр"},
    {Field::BankName, "bankName", u"Банк", &OwnDetails::bankName, u"Название банка"},
    {Field::CorrespondentAccount, "correspondentAccount", u"Корреспондентский счёт", &OwnDetails::correspondentAccount,
     u"20 цифр, 30101…"},
    {Field::Account, "account", u"Расчётный счёт", &OwnDetails::account, u"20 цифр"},
    {Field::Phone, "phone", u"Телефон", &OwnDetails::phone, u"Необязательно"},
    {Field::Email, "email", u"Электронная почта", &OwnDetails::email, u"Необязательно"},
};
} // namespace

OwnDetailsPage::OwnDetailsPage(QWidget* parent) : FormPage(QStringLiteral("Мои реквизиты"), parent)
{
    setObjectName(QStringLiteral("ownDetailsPage"));
    _showLoading();
    _reload();
}

OwnDetailsPage::~OwnDetailsPage() = default;

void OwnDetailsPage::_reload()
{
    _showNewest(AppDatabase::instance().getOwnDetails(), [this](const OwnDetails& details) { _showFields(details); });
}

void OwnDetailsPage::_showFields(const OwnDetails& details)
{
    setChildren({});
    m_fields.clear();
    for (const FieldText& text : fieldTexts) {
        TextField* field = addTextField(QString::fromLatin1(text.name), QString::fromUtf16(text.label));
        field->edit()->setPlaceholderText(QString::fromUtf16(text.placeholder));
        m_fields.insert(text.field, field);
    }
    addSaveButton();
    for (const FieldText& text : fieldTexts)
        m_fields.value(text.field)->setText(details.*text.value);
    _markFilled();
    m_fields.value(Field::Name)->edit()->setFocus();
}

OwnDetails OwnDetailsPage::_typed() const
{
    OwnDetails details;
    for (const FieldText& text : fieldTexts)
        details.*text.value = m_fields.value(text.field)->text().trimmed();
    return details;
}

bool OwnDetailsPage::_validate()
{
    const OwnDetails details = _typed();
    bool valid = true;
    for (const FieldText& text : fieldTexts) {
        const std::optional<QString> problem = details.problem(text.field);
        valid = require(m_fields.value(text.field), !problem, problem.value_or(QString())) && valid;
    }
    return valid;
}

QFuture<void> OwnDetailsPage::_write()
{
    return AppDatabase::instance().saveOwnDetails(_typed());
}
