#include "GettingStartedCard.h"

#include "theme/Icons.h"

namespace {
const QString startText = QStringLiteral("Начните с первой операции. Проекты, категории, валюты и налоговый режим "
                                         "можно настроить позже в разделе «Ещё».");
} // namespace

GettingStartedCard::GettingStartedCard(std::function<void()> onIncome, std::function<void()> onExpense, QWidget* parent)
    : PromptCard(Icons::rocketLaunch, QStringLiteral("Быстрый старт"), startText,
                 {QStringLiteral("Доход"), Icons::add, QStringLiteral("startIncomeButton"), std::move(onIncome)},
                 {QStringLiteral("Расход"), Icons::removeCircleOutline, QStringLiteral("startExpenseButton"),
                  std::move(onExpense)},
                 parent)
{
    setObjectName(QStringLiteral("gettingStartedCard"));
}

GettingStartedCard::~GettingStartedCard() = default;
