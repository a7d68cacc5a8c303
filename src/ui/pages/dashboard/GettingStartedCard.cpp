#include "GettingStartedCard.h"

#include "theme/Icons.h"
#include "widgets/Buttons.h"
#include "widgets/FlowLayout.h"
#include "widgets/GlyphLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

GettingStartedCard::GettingStartedCard(std::function<void()> onIncome, std::function<void()> onExpense, QWidget* parent)
    : Card(parent)
{
    setObjectName(QStringLiteral("gettingStartedCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new GlyphLabel(Icons::rocketLaunch, 28, GlyphLabel::Tone::Primary, this));
    auto* title = new QLabel(QStringLiteral("Быстрый старт"), this);
    title->setProperty("textRole", QStringLiteral("sectionTitle"));
    header->addWidget(title, 1);
    layout->addLayout(header);

    auto* text = new QLabel(QStringLiteral("Начните с первой операции. Проекты, категории, валюты и налоговый режим "
                                           "можно настроить позже в разделе «Ещё»."),
                            this);
    text->setWordWrap(true);
    text->setProperty("textRole", QStringLiteral("muted"));
    layout->addWidget(text);

    auto* buttons = new QWidget(this);
    auto* flow = new FlowLayout(buttons, 12); // the buttons wrap in a narrow window
    flow->setContentsMargins(0, 4, 0, 0);
    QPushButton* income = Buttons::filled(QStringLiteral("Доход"), Icons::add, buttons);
    income->setObjectName(QStringLiteral("startIncomeButton"));
    QPushButton* expense = Buttons::outlined(QStringLiteral("Расход"), Icons::removeCircleOutline, buttons);
    expense->setObjectName(QStringLiteral("startExpenseButton"));
    flow->addWidget(income);
    flow->addWidget(expense);
    connect(income, &QPushButton::clicked, this, std::move(onIncome));
    connect(expense, &QPushButton::clicked, this, std::move(onExpense));
    layout->addWidget(buttons);
}

GettingStartedCard::~GettingStartedCard() = default;
