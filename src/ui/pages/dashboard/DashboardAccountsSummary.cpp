#include "DashboardAccountsSummary.h"

#include "async/AppLog.h"
#include "async/Deliver.h"
#include "data/AppDatabase.h"
#include "format/AppFormat.h"
#include "theme/Icons.h"
#include "widgets/Badge.h"
#include "widgets/Card.h"
#include "widgets/ElidedLabel.h"
#include "widgets/SectionTitle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

DashboardAccountsSummary::DashboardAccountsSummary(const QList<Account>& accounts, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("accountsSummary"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    if (accounts.isEmpty()) {
        hide();
        return;
    }
    layout->addWidget(new SectionTitle(QStringLiteral("Счета и кошельки"), this));
    auto* card = new Card(this);
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(16, 8, 16, 8);
    rows->setSpacing(0);
    for (const Account& account : accounts)
        rows->addWidget(_row(account));
    layout->addWidget(card);
}

DashboardAccountsSummary::~DashboardAccountsSummary() = default;

QWidget* DashboardAccountsSummary::_row(const Account& account)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("accountRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 8, 0, 8);
    line->setSpacing(12);
    line->addWidget(new Badge(Icons::wallet, Badge::Tone::PrimaryContainer, row));
    line->addWidget(new ElidedLabel(account.name, row), 1);
    auto* balance = new QLabel(row);
    balance->setObjectName(QStringLiteral("accountBalance"));
    balance->setProperty("textRole", QStringLiteral("amount"));
    balance->setText(formatBalance(account.currencySymbol, 0));
    line->addWidget(balance);
    // A failed balance shows a dash with the reason as its tooltip, never a made-up figure.
    deliver(
        balance, AppDatabase::instance().getAccountBalance(account.id),
        [balance, symbol = account.currencySymbol](double value) { balance->setText(formatBalance(symbol, value)); },
        [balance, account](const QString& failure) {
            qCWarning(appLog).noquote() << "Loading the balance of account" << account.id << "failed:" << failure;
            balance->setText(QStringLiteral("—"));
            balance->setToolTip(failure);
        });
    return row;
}
