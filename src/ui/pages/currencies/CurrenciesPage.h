#pragma once

#include "models/Currency.h"
#include "widgets/ListPage.h"

// The section "Валюты": every currency by code, one of them the base; add, edit, make base,
// delete (a currency in use is switched off instead).
class CurrenciesPage final : public ListPage
{
    Q_OBJECT

public:
    explicit CurrenciesPage(QWidget* parent = nullptr);
    ~CurrenciesPage() override;

    void _reload() override;

private:
    struct Loaded
    {
        QList<Currency> currencies;
        Currency base;
    };

    void _openNew() override { _openCurrency(std::nullopt); }
    void _openCurrency(const std::optional<Currency>& currency);
    void _setBase(const QString& code);
    void _delete(const QString& code);
    void _show(const Loaded& loaded);
};
