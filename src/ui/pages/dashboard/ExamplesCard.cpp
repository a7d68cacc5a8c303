#include "ExamplesCard.h"

#include "theme/Icons.h"

ExamplesCard::ExamplesCard(std::function<void()> onRemove, std::function<void()> onKeep, QWidget* parent)
    : PromptCard(Icons::info, QStringLiteral("В журнале есть примеры операций"),
                 QStringLiteral("Они учитываются в налогах и балансе."),
                 {QStringLiteral("Удалить примеры"), 0, QStringLiteral("removeExamplesButton"), std::move(onRemove)},
                 {QStringLiteral("Оставить"), 0, QStringLiteral("keepExamplesButton"), std::move(onKeep)}, parent)
{
    setObjectName(QStringLiteral("examplesCard"));
}

ExamplesCard::~ExamplesCard() = default;
