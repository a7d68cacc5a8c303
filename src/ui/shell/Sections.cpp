#include "Sections.h"

#include "theme/Icons.h"

const QList<Section>& sections()
{
    static const QList<Section> all{
        {QStringLiteral("Главная"), Icons::dashboard},       {QStringLiteral("Операции"), Icons::receiptLong},
        {QStringLiteral("Прогноз"), Icons::trendingUp},      {QStringLiteral("Налоги"), Icons::accountBalance},
        {QStringLiteral("Валюты"), Icons::currencyExchange}, {QStringLiteral("Ещё"), Icons::settings},
    };
    return all;
}
