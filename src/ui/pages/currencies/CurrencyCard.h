#pragma once

#include "models/Currency.h"
#include "widgets/RowCard.h"

#include <functional>

// One currency of the list: its symbol in a badge, "code · name", and either "Базовая валюта"
// or its stored rate. The menu offers making it the base and deleting it unless it is the base.
class CurrencyCard final : public RowCard
{
    Q_OBJECT

public:
    CurrencyCard(const Currency& currency, bool isBase, std::function<void()> onEdit, std::function<void()> onMakeBase,
                 std::function<void()> onDelete, QWidget* parent = nullptr);
    ~CurrencyCard() override;
};
