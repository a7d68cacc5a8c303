#include "CurrenciesPage.h"

#include "CurrencyCard.h"
#include "CurrencyFormPage.h"
#include "async/FutureChain.h"
#include "data/AppDatabase.h"
#include "widgets/ConfirmDialog.h"

CurrenciesPage::CurrenciesPage(QWidget* parent)
    : ListPage(QStringLiteral("Валюты"), QStringLiteral("Добавить валюту"), parent)
{
    setObjectName(QStringLiteral("currenciesPage"));
    _reload();
}

CurrenciesPage::~CurrenciesPage() = default;

void CurrenciesPage::_reload()
{
    // Both loads are queued at once; the page shows them together.
    AppDatabase& db = AppDatabase::instance();
    QFuture<QList<Currency>> currencies = db.getCurrencies();
    QFuture<Loaded> both = FutureChain::chain(db.getBaseCurrency(), [currencies](const Currency& base) {
        return Loaded{currencies.result(), base};
    });
    _showNewest(both, [this](const Loaded& loaded) { _show(loaded); });
}

void CurrenciesPage::_show(const Loaded& loaded)
{
    QList<QWidget*> cards;
    for (const Currency& currency : loaded.currencies) {
        const QString code = currency.code;
        cards << new CurrencyCard(
            currency, code == loaded.base.code, [this, currency] { _openCurrency(currency); },
            [this, code] { _setBase(code); }, [this, code] { _delete(code); });
    }
    setChildren(cards);
}

void CurrenciesPage::_openCurrency(const std::optional<Currency>& currency)
{
    _openForm(new CurrencyFormPage(currency));
}

void CurrenciesPage::_setBase(const QString& code)
{
    // Every amount on screen changes with it: the user is told what, and what stays.
    ConfirmDialog::ask(this, QStringLiteral("Сделать %1 базовой валютой?").arg(code),
                       QStringLiteral("Балансы, итоги, прогноз и графики будут показаны в %1 по курсам валют. Операции "
                                      "без указанной валюты будут считаться в %1. Налоги, календарь платежей, книга "
                                      "учёта и декларация по-прежнему считаются в рублях.")
                           .arg(code),
                       QStringLiteral("Сделать базовой"),
                       [this, code] { _runThenReload(AppDatabase::instance().setBaseCurrency(code)); });
}

void CurrenciesPage::_delete(const QString& code)
{
    _runThenReload(AppDatabase::instance().deleteCurrency(code));
}
