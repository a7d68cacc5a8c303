#include "CurrencyFormPage.h"

#include "async/FutureChain.h"
#include "data/AppDatabase.h"
#include "format/AmountInput.h"
#include "models/CurrencyRules.h"
#include "widgets/Switch.h"
#include "widgets/TextField.h"

#include <QLineEdit>

namespace {
constexpr int shortFieldWidth = 140; // a three-letter code, a symbol
} // namespace

CurrencyFormPage::CurrencyFormPage(const std::optional<Currency>& currency, QWidget* parent)
    : FormPage(currency ? QStringLiteral("Валюта") : QStringLiteral("Новая валюта"), parent), m_currency(currency)
{
    setObjectName(QStringLiteral("currencyFormPage"));
    m_code = addTextField(QStringLiteral("code"), QStringLiteral("Код"));
    m_code->edit()->setInputMethodHints(Qt::ImhUppercaseOnly);
    m_code->setFieldWidth(shortFieldWidth);
    m_name = addTextField(QStringLiteral("name"), QStringLiteral("Название"));
    m_symbol = addTextField(QStringLiteral("symbol"), QStringLiteral("Символ"));
    m_symbol->setFieldWidth(shortFieldWidth);
    m_rate = addTextField(QStringLiteral("rate"), QStringLiteral("Курс к базовой"));
    m_rate->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_active = new Switch(QStringLiteral("Активна"));
    m_active->setObjectName(QStringLiteral("activeSwitch"));
    m_active->setChecked(true);
    addChild(m_active);
    addSaveButton();

    if (currency) {
        m_code->setText(currency->code);
        m_code->edit()->setEnabled(false);
        m_name->setText(currency->name);
        m_symbol->setText(currency->symbol);
        m_rate->setText(formatNumberInput(currency->rateToBase));
        m_active->setChecked(currency->isActive);
        setInitialFocus(m_name->edit());
    } else {
        setInitialFocus(m_code->edit());
    }
    _markFilled();
}

CurrencyFormPage::~CurrencyFormPage() = default;

bool CurrencyFormPage::_validate()
{
    const std::optional<double> rate = parseAmountInput(m_rate->text());
    const bool positive = rate && *rate > 0;
    const QString rateMessage =
        rate ? QStringLiteral("Введите положительный курс") : QStringLiteral("Введите курс числом, например 90,5");
    const std::optional<QString> symbolProblem = CurrencyRules::symbolProblem(m_symbol->text());
    // Every rule runs, so every message shows at once.
    return require(m_code, CurrencyRules::isCodeValid(m_code->text()), QStringLiteral("Например USD")) &
           require(m_name, !m_name->text().trimmed().isEmpty(), QStringLiteral("Введите название")) &
           require(m_symbol, !symbolProblem, symbolProblem.value_or(QString())) &
           (positive ? require(m_rate, CurrencyRules::isRateUsable(*rate), CurrencyRules::rateRangeMessage())
                     : require(m_rate, false, rateMessage));
}

QFuture<void> CurrencyFormPage::_write()
{
    const CurrencyInput input{m_code->text(), m_name->text(), m_symbol->text(),
                              parseAmountInput(m_rate->text()).value_or(0), m_active->isChecked()};
    AppDatabase& db = AppDatabase::instance();
    if (m_currency)
        return FutureChain::chain(db.updateCurrency(m_currency->code, input), [](int) {});
    return FutureChain::chain(db.addCurrency(input), [](qint64) {});
}
