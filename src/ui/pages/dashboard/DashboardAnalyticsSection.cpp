#include "DashboardAnalyticsSection.h"

#include "AnalyticsLineChart.h"
#include "AnalyticsPieChart.h"
#include "TabButton.h"
#include "widgets/Card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

DashboardAnalyticsSection::DashboardAnalyticsSection(const QList<CategoryShare>& shares,
                                                     const QList<MonthlyVolume>& volumes, const QString& currencySymbol,
                                                     QWidget* parent)
    : QWidget(parent), m_shares(shares), m_volumes(volumes), m_currencySymbol(currencySymbol)
{
    setObjectName(QStringLiteral("analyticsSection"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Аналитика"), this);
    title->setProperty("textRole", QStringLiteral("sectionTitle"));
    header->addWidget(title, 1);
    auto* tabs = new QFrame(this);
    tabs->setObjectName(QStringLiteral("analyticsTabs"));
    auto* tabRow = new QHBoxLayout(tabs);
    tabRow->setContentsMargins(3, 3, 3, 3);
    tabRow->setSpacing(2);
    m_categoriesTab = new TabButton(
        QStringLiteral("Категории"), true, [this] { _setTab(0); }, tabs);
    m_categoriesTab->setObjectName(QStringLiteral("categoriesTab"));
    m_dynamicsTab = new TabButton(
        QStringLiteral("Динамика"), false, [this] { _setTab(1); }, tabs);
    m_dynamicsTab->setObjectName(QStringLiteral("dynamicsTab"));
    tabRow->addWidget(m_categoriesTab);
    tabRow->addWidget(m_dynamicsTab);
    header->addWidget(tabs);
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

void DashboardAnalyticsSection::_setTab(int tab)
{
    m_categoriesTab->setSelected(tab == 0);
    m_dynamicsTab->setSelected(tab == 1);
    if (tab == m_tab)
        return;
    m_tab = tab;
    delete m_chart;
    if (tab == 0)
        m_chart = new AnalyticsPieChart(m_shares, m_currencySymbol);
    else
        m_chart = new AnalyticsLineChart(m_volumes, m_currencySymbol);
    m_area->addWidget(m_chart);
}
