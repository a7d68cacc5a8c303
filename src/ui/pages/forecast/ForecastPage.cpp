#include "ForecastPage.h"

#include "AddRecurringOperationPage.h"
#include "ForecastHero.h"
#include "RecurringOperationCard.h"
#include "UpcomingPaymentsCard.h"
#include "async/Deliver.h"
#include "async/JoinFutures.h"
#include "data/AppDatabase.h"
#include "theme/Icons.h"
#include "widgets/Buttons.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/EmptyState.h"
#include "widgets/LoadingCard.h"
#include "widgets/Notices.h"
#include "widgets/PageStack.h"
#include "widgets/SectionTitle.h"

#include <QToolButton>

ForecastPage::ForecastPage(QWidget* parent) : AppPage(QStringLiteral("Прогноз"), parent)
{
    setObjectName(QStringLiteral("forecastPage"));
    QToolButton* add = Buttons::floating(Icons::eventRepeat, QStringLiteral("Шаблон"));
    add->setObjectName(QStringLiteral("addRecurringButton"));
    connect(add, &QToolButton::clicked, this, &ForecastPage::_openAddRecurring);
    setFloatingButton(add);
    setChildren({new LoadingCard, new SectionTitle(QStringLiteral("Ближайшие события")), new LoadingCard});
    _reload();
}

ForecastPage::~ForecastPage() = default;

void ForecastPage::_reload()
{
    AppDatabase& db = AppDatabase::instance();
    using Parts = std::tuple<ForecastSummary, QList<RecurringOperation>>;
    _showNewest(joinFutures(db.getForecastSummary(), db.getRecurringOperations()),
                [this](const Parts& parts) { _show(std::get<0>(parts), std::get<1>(parts)); });
}

void ForecastPage::_openAddRecurring()
{
    _openEditor(std::nullopt);
}

void ForecastPage::_openEditRecurring(const RecurringOperation& recurring)
{
    _openEditor(recurring);
}

void ForecastPage::_openEditor(const std::optional<RecurringOperation>& recurring)
{
    PageStack::open(this, new AddRecurringOperationPage(recurring), [this, recurring](bool saved) {
        if (!saved)
            return;
        // The notice belongs to the page that stays, so its action outlives the closed editor.
        if (recurring)
            showNoticeWithAction(this, QStringLiteral("Шаблон сохранён"), QStringLiteral("Отменить"),
                                 [this, before = *recurring] { _undoEdit(before); });
        _reload();
    });
}

void ForecastPage::_undoEdit(const RecurringOperation& before)
{
    deliver(
        this, AppDatabase::instance().updateRecurringOperation(before.id, before.data()), [this](int) { _reload(); },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось отменить изменение: "), failure);
        });
}

void ForecastPage::_deleteRecurring(const RecurringOperation& recurring)
{
    const qint64 id = recurring.id;
    ConfirmDialog::ask(this, QStringLiteral("Удалить шаблон?"), RecurringOperationCard::title(recurring),
                       QStringLiteral("Удалить"), [this, id] {
                           deliver(
                               this, AppDatabase::instance().deleteRecurringOperation(id),
                               [this](int) {
                                   _reload();
                                   showNotice(this, QStringLiteral("Шаблон удалён"));
                               },
                               [this](const QString& failure) {
                                   showFailureNotice(this, QStringLiteral("Не удалось удалить шаблон: "), failure);
                               });
                       });
}

void ForecastPage::_show(const ForecastSummary& forecast, const QList<RecurringOperation>& templates)
{
    QList<QWidget*> children{new ForecastHero(forecast), new SectionTitle(QStringLiteral("Ближайшие события"))};
    if (templates.isEmpty()) {
        children << new EmptyState(Icons::eventAvailable, QStringLiteral("Шаблоны ещё не добавлены"),
                                   QStringLiteral("Добавьте ежемесячные доходы и расходы, чтобы прогноз стал точнее."));
        setChildren(children);
        return;
    }
    children << new UpcomingPaymentsCard(templates) << new SectionTitle(QStringLiteral("Шаблоны"));
    for (const RecurringOperation& recurring : templates) {
        children << new RecurringOperationCard(
            recurring, [this, recurring] { _openEditRecurring(recurring); },
            [this, recurring] { _deleteRecurring(recurring); });
    }
    setChildren(children);
}
