#include "DashboardAccountsSummary.h"

#include "format/AppFormat.h"
#include "theme/Icons.h"
#include "widgets/Badge.h"
#include "widgets/Card.h"
#include "widgets/ElidedLabel.h"
#include "widgets/SectionTitle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

DashboardAccountsSummary::DashboardAccountsSummary(const QList<Account>& accounts,
                                                   const QHash<qint64, double>& movements, QWidget* parent)
    : QWidget(parent)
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
        rows->addWidget(_row(account, account.initialBalance + movements.value(account.id)));
    layout->addWidget(card);
}

DashboardAccountsSummary::~DashboardAccountsSummary() = default;

QWidget* DashboardAccountsSummary::_row(const Account& account, double balance)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("accountRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 8, 0, 8);
    line->setSpacing(12);
    line->addWidget(new Badge(Icons::wallet, Badge::Tone::PrimaryContainer, row));
    line->addWidget(new ElidedLabel(account.name, row), 1);
    auto* shown = new QLabel(formatBalance(account.currencySymbol, balance), row);
    shown->setObjectName(QStringLiteral("accountBalance"));
    shown->setProperty("textRole", QStringLiteral("amount"));
    line->addWidget(shown);
    return row;
}
