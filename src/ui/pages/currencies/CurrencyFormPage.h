#pragma once

#include "models/Currency.h"
#include "widgets/FormPage.h"

#include <optional>

class Switch;
class TextField;

// Adds a currency, or edits one (its code then stays as it is).
class CurrencyFormPage final : public FormPage
{
    Q_OBJECT

public:
    explicit CurrencyFormPage(const std::optional<Currency>& currency, QWidget* parent = nullptr);
    ~CurrencyFormPage() override;

protected:
    bool _validate() override;
    QFuture<void> _write() override;

private:
    std::optional<Currency> m_currency;
    TextField* m_code;
    TextField* m_name;
    TextField* m_symbol;
    TextField* m_rate;
    Switch* m_active;
};
