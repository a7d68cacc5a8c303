#include "AccountTile.h"

#include "async/AppLog.h"
#include "async/Deliver.h"
#include "data/AppDatabase.h"
#include "format/AppFormat.h"
#include "theme/Icons.h"
#include "widgets/Badge.h"
#include "widgets/Spinner.h"

#include <QLabel>
#include <QStackedWidget>

AccountTile::AccountTile(const Account& account, std::function<void()> onEdit, std::function<void()> onSwitchOff,
                         QWidget* parent)
    : RowCard(new Badge(Icons::wallet, account.isActive ? Badge::Tone::PrimaryContainer : Badge::Tone::Muted),
              account.name, account.isActive ? QStringLiteral("Активен") : QStringLiteral("Отключён"), parent),
      m_account(account)
{
    setObjectName(QStringLiteral("accountTile"));
    setProperty("inactive", !account.isActive);
    if (!account.isActive) {
        QFont struck = titleLabel()->font();
        struck.setStrikeOut(true);
        titleLabel()->setFont(struck);
        titleLabel()->setEnabled(false);
        subtitleLabel()->setEnabled(false); // the disabled colour
    }

    m_balance = new QStackedWidget(this);
    m_balance->addWidget(new Spinner(20));
    auto* amount = new QLabel;
    amount->setObjectName(QStringLiteral("balanceLabel"));
    amount->setProperty("textRole", QStringLiteral("amount"));
    m_balance->addWidget(amount);
    m_balance->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    amount->setEnabled(account.isActive); // a switched-off account's balance reads dimmed too
    addTrailing(m_balance);

    setOnClick(onEdit);
    addMenuAction(QStringLiteral("Редактировать"), std::move(onEdit));
    addMenuAction(QStringLiteral("Отключить"), std::move(onSwitchOff));

    // A failed balance query shows a dash, never a made-up figure; the tooltip says why.
    deliver(
        this, AppDatabase::instance().getAccountBalance(account.id), [this](double balance) { _showBalance(balance); },
        [this](const QString& failure) { _showBalanceFailure(failure); });
}

AccountTile::~AccountTile() = default;

QString AccountTile::balanceText() const
{
    return m_balance->currentIndex() == 1 ? static_cast<QLabel*>(m_balance->widget(1))->text() : QString();
}

void AccountTile::_showBalanceFailure(const QString& failure)
{
    qCWarning(appLog).noquote() << "Loading the balance of account" << m_account.id << "failed:" << failure;
    auto* label = static_cast<QLabel*>(m_balance->widget(1));
    label->setText(QStringLiteral("—"));
    label->setToolTip(failure);
    m_balance->setCurrentIndex(1);
}

void AccountTile::_showBalance(double balance)
{
    static_cast<QLabel*>(m_balance->widget(1))->setText(formatBalance(m_account.currencySymbol, balance));
    m_balance->setCurrentIndex(1);
}
