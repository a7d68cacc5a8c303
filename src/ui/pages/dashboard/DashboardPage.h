#pragma once

#include "data/tables/ExampleSeed.h"
#include "models/OperationKind.h"
#include "models/TaxRegime.h"
#include "widgets/AppPage.h"

#include <optional>

struct DashboardPageData;

// The section "Главная": the all-time balance with quick entry, the limit warning, the totals,
// the forecast, the accounts, the analytics and the latest operations, all from one load that
// starts once the page's first frame is on screen.
class DashboardPage final : public AppPage
{
    Q_OBJECT

public:
    explicit DashboardPage(QWidget* parent = nullptr);
    ~DashboardPage() override;

    void _reload() override;
    void _openAddOperation(OperationKind kind);

protected:
    QString _loadErrorTitle() const override { return QStringLiteral("Не удалось загрузить главную"); }
    void showEvent(QShowEvent* event) override;

private:
    void _show(const DashboardPageData& data);
    QList<QWidget*> _latest(const DashboardPageData& data) const;
    void _removeExamples();
    void _restoreExamples(const ExampleSeed::Removed& removed);
    void _keepExamples();
    void _answerRegimeQuestion(std::optional<TaxRegime> regime);

    bool m_started = false;
};
