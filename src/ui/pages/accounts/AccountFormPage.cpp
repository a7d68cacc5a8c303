#include "AccountFormPage.h"

#include "async/FutureChain.h"
#include "async/JoinFutures.h"
#include "data/AppDatabase.h"
#include "format/AmountInput.h"
#include "widgets/DropDownField.h"
#include "widgets/Switch.h"
#include "widgets/TextField.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

AccountFormPage::AccountFormPage(const std::optional<Account>& account, QWidget* parent)
    : FormPage(account ? QStringLiteral("Редактировать счёт") : QStringLiteral("Новый счёт"), parent),
      m_account(account)
{
    setObjectName(QStringLiteral("accountFormPage"));
    _showLoading();
    _reload();
}

AccountFormPage::~AccountFormPage() = default;

void AccountFormPage::_reload()
{
    AppDatabase& db = AppDatabase::instance();
    _showNewest(joinFutures(db.getCurrencies(), db.getBaseCurrency()),
                [this](const std::tuple<QList<Currency>, Currency>& loaded) {
                    _showFields(std::get<0>(loaded), std::get<1>(loaded).code);
                });
}

void AccountFormPage::_showFields(const QList<Currency>& currencies, const QString& baseCode)
{
    setChildren({});
    m_name = addTextField(QStringLiteral("name"), QStringLiteral("Название"));
    auto* currency = new DropDownField(QStringLiteral("currency"), QStringLiteral("Валюта"));
    m_currency = currency->comboBox();
    for (const Currency& c : currencies)
        m_currency->addItem(c.code + QStringLiteral(" · ") + c.symbol, c.code);
    addChild(currency);
    m_balance = addTextField(QStringLiteral("balance"), QStringLiteral("Начальный баланс"));
    m_balance->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_active = new Switch(QStringLiteral("Активен"));
    m_active->setObjectName(QStringLiteral("activeSwitch"));
    addChild(m_active);
    addSaveButton();
    saveButton()->setEnabled(!currencies.isEmpty());

    if (m_account) {
        m_name->setText(m_account->name);
        int index = m_currency->findData(m_account->currencyCode);
        if (index < 0) { // its currency row is gone: still show the code it names
            m_currency->addItem(m_account->currencyCode, m_account->currencyCode);
            index = m_currency->count() - 1;
        }
        m_currency->setCurrentIndex(index);
        m_currency->setEnabled(false);
        m_balance->setText(formatAmountInput(m_account->initialBalance));
        m_active->setChecked(m_account->isActive);
    } else {
        // The base currency, which most accounts are in; the smallest code when it is not listed.
        m_currency->setCurrentIndex(currencies.isEmpty() ? -1 : std::max(0, m_currency->findData(baseCode)));
        m_balance->setText(QStringLiteral("0"));
        m_active->setChecked(true);
    }
    _markFilled();
    m_name->edit()->setFocus();
}

bool AccountFormPage::_validate()
{
    return require(m_name, !m_name->text().trimmed().isEmpty(), QStringLiteral("Введите название")) &
           require(m_balance, parseAmountInput(m_balance->text()).has_value(), amountInputMessage());
}

QFuture<void> AccountFormPage::_write()
{
    const AccountInput input{m_name->text().trimmed(), m_currency->currentData().toString(),
                             parseAmountInput(m_balance->text()).value_or(0), m_active->isChecked()};
    AppDatabase& db = AppDatabase::instance();
    if (m_account)
        return FutureChain::chain(db.updateAccount(m_account->id, input), [](int) {});
    return FutureChain::chain(db.addAccount(input), [](qint64) {});
}