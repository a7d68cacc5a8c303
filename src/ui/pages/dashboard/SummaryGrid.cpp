#include "SummaryGrid.h"

#include "MetricCard.h"
#include "format/AppFormat.h"
#include "theme/Icons.h"

#include <QHBoxLayout>

SummaryGrid::SummaryGrid(const DashboardSummary& summary, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("summaryGrid"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new MetricCard(QStringLiteral("Доход"), formatMoney(summary.currencySymbol, summary.totalIncome),
                                  Icons::arrowUpward, true, this),
                   1);
    row->addWidget(new MetricCard(QStringLiteral("Расход"), formatMoney(summary.currencySymbol, summary.totalExpense),
                                  Icons::arrowDownward, false, this),
                   1);
}

SummaryGrid::~SummaryGrid() = default;
