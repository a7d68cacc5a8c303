#include "DashboardPage.h"

#include "BalanceHero.h"
#include "DashboardAccountsSummary.h"
#include "DashboardAnalyticsSection.h"
#include "DashboardTaxLimitWarning.h"
#include "ExamplesCard.h"
#include "GettingStartedCard.h"
#include "NextTaxPaymentTile.h"
#include "RegimeQuestionCard.h"
#include "SummaryGrid.h"
#include "UnpaidInvoicesTile.h"
#include "async/Deliver.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "data/readers/DashboardPageData.h"
#include "pages/forecast/ForecastMiniCard.h"
#include "pages/operations/AddOperationPage.h"
#include "theme/Icons.h"
#include "widgets/Buttons.h"
#include "widgets/EmptyState.h"
#include "widgets/Notices.h"
#include "widgets/OperationCard.h"
#include "widgets/PageStack.h"
#include "widgets/SectionTitle.h"

#include <QTimer>
#include <QToolButton>

DashboardPage::DashboardPage(QWidget* parent) : AppPage(QStringLiteral("Главная"), parent)
{
    setObjectName(QStringLiteral("dashboardPage"));
    QToolButton* refresh = Buttons::icon(Icons::refresh, QStringLiteral("Обновить"));
    refresh->setObjectName(QStringLiteral("refreshButton"));
    connect(refresh, &QToolButton::clicked, this, &DashboardPage::_reload);
    setAction(refresh);
    _showLoading();
}

DashboardPage::~DashboardPage() = default;

void DashboardPage::showEvent(QShowEvent* event)
{
    AppPage::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    // The frame with its loading card is drawn first; the queries start on the next turn.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            _reload();
        else
            m_started = false; // hidden again before it began: the next show starts it
    });
}

void DashboardPage::_reload()
{
    // What is shown stays until the new result replaces it.
    _showNewest(DashboardPageData::load(Clock::now()), [this](const DashboardPageData& data) { _show(data); });
}

void DashboardPage::_openAddOperation(OperationKind kind)
{
    PageStack::open(this, new AddOperationPage(std::nullopt, kind), [this](bool saved) {
        if (saved)
            _reload();
    });
}

void DashboardPage::_show(const DashboardPageData& data)
{
    const auto income = [this] { _openAddOperation(OperationKind::Income); };
    const auto expense = [this] { _openAddOperation(OperationKind::Expense); };
    QList<QWidget*> children;
    if (data.examplesOffered)
        children << new ExamplesCard([this] { _removeExamples(); }, [this] { _keepExamples(); });
    if (!data.regimeAsked && data.taxes.report.regime == TaxRegime::None)
        children << new RegimeQuestionCard([this](std::optional<TaxRegime> regime) { _answerRegimeQuestion(regime); });
    if (data.summary.operationCount == 0)
        children << new GettingStartedCard(income, expense);
    children << new BalanceHero(data.summary, income, expense);
    if (DashboardTaxLimitWarning::appliesTo(data.taxes.report))
        children << new DashboardTaxLimitWarning(data.taxes.report);
    if (data.taxes.nextPayment)
        children << new NextTaxPaymentTile(*data.taxes.nextPayment, data.taxes.report.currencySymbol,
                                           Clock::now().date());
    if (data.unpaidInvoices.count > 0)
        children << new UnpaidInvoicesTile(data.unpaidInvoices);
    children << new SummaryGrid(data.summary) << new ForecastMiniCard(data.forecast);
    children << new DashboardAccountsSummary(data.accounts,
                                             data.summary.accountMovements) // shows nothing without accounts
             << new DashboardAnalyticsSection(data.categoryShares, data.incomeShares, data.monthlyVolumes,
                                              data.summary.currencySymbol);
    children << new SectionTitle(QStringLiteral("Последние операции")) << _latest(data);
    setChildren(children);
}

void DashboardPage::_answerRegimeQuestion(std::optional<TaxRegime> regime)
{
    deliver(
        this, AppDatabase::instance().answerRegimeQuestion(regime),
        [this, regime] {
            _reload();
            if (regime)
                showNotice(this, QStringLiteral("Налоговый режим: ") + label(*regime));
        },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось сохранить режим: "), failure);
        });
}

void DashboardPage::_removeExamples()
{
    deliver(
        this, AppDatabase::instance().removeExamples(),
        [this](const ExampleSeed::Removed& removed) {
            _reload();
            showNoticeWithAction(this, QStringLiteral("Примеры удалены"), QStringLiteral("Отменить"),
                                 [this, removed] { _restoreExamples(removed); });
        },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось удалить примеры: "), failure);
        });
}

void DashboardPage::_restoreExamples(const ExampleSeed::Removed& removed)
{
    deliver(
        this, AppDatabase::instance().restoreExamples(removed), [this] { _reload(); },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось вернуть примеры: "), failure);
        });
}

void DashboardPage::_keepExamples()
{
    deliver(
        this, AppDatabase::instance().keepExamples(), [this] { _reload(); },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось сохранить выбор: "), failure);
        });
}

QList<QWidget*> DashboardPage::_latest(const DashboardPageData& data) const
{
    if (data.recentOperations.isEmpty()) {
        return {new EmptyState(Icons::receiptLong, QStringLiteral("Операций пока нет"),
                               QStringLiteral("Добавьте доход или расход, и главная сразу покажет баланс, динамику и "
                                              "прогноз."))};
    }
    QList<QWidget*> cards;
    for (const Operation& operation : data.recentOperations)
        cards << new OperationCard(operation);
    return cards;
}
