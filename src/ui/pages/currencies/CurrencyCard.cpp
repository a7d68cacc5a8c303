#include "CurrencyCard.h"

#include "format/AppFormat.h"
#include "widgets/Badge.h"

CurrencyCard::CurrencyCard(const Currency& currency, bool isBase, std::function<void()> onEdit,
                           std::function<void()> onMakeBase, std::function<void()> onDelete, QWidget* parent)
    : RowCard(new Badge(currency.symbol, Badge::Tone::PrimaryContainer),
              currency.code + QStringLiteral(" · ") + currency.name,
              isBase ? QStringLiteral("Базовая валюта")
                     : QStringLiteral("Курс к базовой: ") + formatRate(currency.rateToBase),
              parent)
{
    setObjectName(QStringLiteral("currencyCard_") + currency.code);
    setOnClick(onEdit);
    addMenuAction(QStringLiteral("Редактировать"), onEdit);
    if (!isBase) {
        addMenuAction(QStringLiteral("Сделать базовой"), std::move(onMakeBase));
        addDeleteAction(std::move(onDelete));
    }
}

CurrencyCard::~CurrencyCard() = default;
