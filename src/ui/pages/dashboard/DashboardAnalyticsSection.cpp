#include "DashboardAnalyticsSection.h"

#include "AnalyticsLineChart.h"
#include "AnalyticsPieChart.h"
#include "TabButton.h"
#include "widgets/Card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

DashboardAnalyticsSection::DashboardAnalyticsSection(const QList<CategoryShare>& expenseShares,
                                                     const QList<CategoryShare>& incomeShares,
                                                     const QList<MonthlyVolume>& volumes, const QString& currencySymbol,
                                                     QWidget* parent)
    : QWidget(parent), m_expenseShares(expenseShares), m_incomeShares(incomeShares), m_volumes(volumes),
      m_currencySymbol(currencySymbol)
{
    setObjectName(QStringLiteral("analyticsSection"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Аналитика"), this);
    title->setProperty("textRole", QStringLiteral("sectionTitle"));
    header->addWidget(title, 1);
    m_expensesTab = new TabButton(QStringLiteral("Расходы"), true, [this] { _showIncomes(false); });
    m_expensesTab->setObjectName(QStringLiteral("expensesTab"));
    m_incomesTab = new TabButton(QStringLiteral("Доходы"), false, [this] { _showIncomes(true); });
    m_incomesTab->setObjectName(QStringLiteral("incomesTab"));
    m_kindSwitch = _segments(m_expensesTab, m_incomesTab, QStringLiteral("shareKindTabs"));
    header->addWidget(m_kindSwitch);
    m_categoriesTab = new TabButton(QStringLiteral("Категории"), true, [this] { _setTab(0); });
    m_categoriesTab->setObjectName(QStringLiteral("categoriesTab"));
    m_dynamicsTab = new TabButton(QStringLiteral("Динамика"), false, [this] { _setTab(1); });
    m_dynamicsTab->setObjectName(QStringLiteral("dynamicsTab"));
    header->addWidget(_segments(m_categoriesTab, m_dynamicsTab, QStringLiteral("analyticsTabs")));
    layout->addLayout(header);

    auto* card = new Card(this);
    card->setObjectName(QStringLiteral("analyticsCard"));
    m_area = new QVBoxLayout(card);
    m_area->setContentsMargins(16, 12, 16, 12);
    card->setFixedHeight(chartHeight + 24);
    layout->addWidget(card);
    m_tab = -1;
    _setTab(0);
}

DashboardAnalyticsSection::~DashboardAnalyticsSection() = default;

QFrame* DashboardAnalyticsSection::_segments(TabButton* first, TabButton* second, const QString& name)
{
    auto* frame = new QFrame(this);
    frame->setObjectName(name);
    frame->setProperty("segmentedTabs", true);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(2);
    for (TabButton* tab : {first, second}) {
        tab->setParent(frame);
        row->addWidget(tab);
    }
    return frame;
}

void DashboardAnalyticsSection::_setTab(int tab)
{
    m_categoriesTab->setSelected(tab == 0);
    m_dynamicsTab->setSelected(tab == 1);
    m_kindSwitch->setVisible(tab == 0); // the switch belongs to the categories
    if (tab == m_tab)
        return;
    m_tab = tab;
    _showChart();
}

void DashboardAnalyticsSection::_showIncomes(bool incomes)
{
    m_expensesTab->setSelected(!incomes);
    m_incomesTab->setSelected(incomes);
    if (incomes == m_incomes)
        return;
    m_incomes = incomes;
    _showChart();
}

void DashboardAnalyticsSection::_showChart()
{
    delete m_chart;
    if (m_tab == 1)
        m_chart = new AnalyticsLineChart(m_volumes, m_currencySymbol);
    else if (m_incomes)
        m_chart = new AnalyticsPieChart(m_incomeShares, m_currencySymbol, QStringLiteral("Доходы"));
    else
        m_chart = new AnalyticsPieChart(m_expenseShares, m_currencySymbol, QStringLiteral("Расходы"));
    m_area->addWidget(m_chart);
}
