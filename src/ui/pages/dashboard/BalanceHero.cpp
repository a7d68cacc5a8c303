#include "BalanceHero.h"

#include "async/AppLog.h"
#include "format/AppFormat.h"
#include "theme/IconFont.h"
#include "theme/Icons.h"
#include "widgets/Buttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The panel is dark teal in both themes, so its text and icons are fixed colours.
const QColor heroText = Qt::white;
const QColor heroTeal(0x0E, 0x4A, 0x55);
} // namespace

BalanceHero::BalanceHero(const DashboardSummary& summary, std::function<void()> onIncome,
                         std::function<void()> onExpense, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("balanceHero"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(10);

    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("ОБЩИЙ БАЛАНС"), this);
    caption->setObjectName(QStringLiteral("heroCaption"));
    QFont spaced = caption->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    caption->setFont(spaced);
    auto* wallet = new QLabel(this);
    wallet->setPixmap(IconFont::icon(Icons::wallet, heroText).pixmap(24, 24));
    top->addWidget(caption, 1);
    top->addWidget(wallet);
    layout->addLayout(top);

    m_balance = new QLabel(formatBalance(summary.currencySymbol, summary.balance), this);
    m_balance->setObjectName(QStringLiteral("heroBalance"));
    m_balance->setProperty("textRole", QStringLiteral("hero"));
    m_balance->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_balance);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    QPushButton* income = Buttons::filled(QStringLiteral("Доход"), 0, this);
    income->setObjectName(QStringLiteral("heroIncomeButton"));
    income->setIcon(IconFont::icon(Icons::addCircle, heroTeal));
    QPushButton* expense = Buttons::outlined(QStringLiteral("Расход"), 0, this);
    expense->setObjectName(QStringLiteral("heroExpenseButton"));
    expense->setIcon(IconFont::icon(Icons::removeCircleOutline, heroText));
    for (QPushButton* button : {income, expense}) {
        button->setIconSize(QSize(20, 20));
        buttons->addWidget(button, 1);
    }
    connect(income, &QPushButton::clicked, this, std::move(onIncome));
    connect(expense, &QPushButton::clicked, this, std::move(onExpense));
    layout->addSpacing(4);
    layout->addLayout(buttons);
}

BalanceHero::~BalanceHero() = default;

void BalanceHero::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    // The moment the start-up benchmark waits for (tools/benchmarks/cold_start.py); off unless
    // "brevink.debug=true" is among the logging rules.
    static bool drawn = false;
    if (!std::exchange(drawn, true))
        qCDebug(appLog) << "first balance frame";
}

QString BalanceHero::balanceText() const
{
    return m_balance->text();
}
