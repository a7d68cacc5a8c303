#include "AnalyticsLineChart.h"

#include "LegendItem.h"
#include "LinePlot.h"
#include "format/AppFormat.h"
#include "theme/Theme.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolTip>
#include <QVBoxLayout>

AnalyticsLineChart::AnalyticsLineChart(const QList<MonthlyVolume>& volumes, const QString& currencySymbol,
                                       QWidget* parent)
    : QWidget(parent), m_volumes(volumes), m_currencySymbol(currencySymbol)
{
    setObjectName(QStringLiteral("lineChart"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    if (volumes.isEmpty()) {
        auto* empty = new QLabel(QStringLiteral("Недостаточно данных для графика динамики"), this);
        empty->setObjectName(QStringLiteral("chartEmpty"));
        empty->setProperty("textRole", QStringLiteral("muted"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setWordWrap(true);
        layout->addWidget(empty);
        return;
    }
    m_plot = new LinePlot(volumes, this);
    m_plot->setObjectName(QStringLiteral("lineView"));
    connect(m_plot, &LinePlot::pointed, this, &AnalyticsLineChart::_hover);
    layout->addWidget(m_plot, 1);
    layout->addWidget(_legend());
    _applyColors();
}

AnalyticsLineChart::~AnalyticsLineChart() = default;

QWidget* AnalyticsLineChart::_legend()
{
    m_legend = new QWidget(this);
    auto* row = new QHBoxLayout(m_legend);
    row->setContentsMargins(0, 0, 0, 4);
    row->setSpacing(16);
    row->addStretch(1);
    auto* income = new LegendItem(Theme::current().income, QStringLiteral("Доходы"), m_legend);
    income->setObjectName(QStringLiteral("incomeLegend"));
    auto* expense = new LegendItem(Theme::current().expense, QStringLiteral("Расходы"), m_legend);
    expense->setObjectName(QStringLiteral("expenseLegend"));
    row->addWidget(income);
    row->addWidget(expense);
    row->addStretch(1);
    return m_legend;
}

void AnalyticsLineChart::_applyColors()
{
    const Theme& theme = Theme::current();
    m_plot->setColors(theme.income, theme.expense, theme.mutedText);
    m_legend->findChild<LegendItem*>(QStringLiteral("incomeLegend"))->setColor(theme.income);
    m_legend->findChild<LegendItem*>(QStringLiteral("expenseLegend"))->setColor(theme.expense);
}

void AnalyticsLineChart::_hover(bool income, int month)
{
    if (month < 0 || month >= m_volumes.size()) {
        m_hoverText.clear();
        QToolTip::hideText();
        return;
    }
    const MonthlyVolume& volume = m_volumes[month];
    m_hoverText = (income ? QStringLiteral("Доходы, ") : QStringLiteral("Расходы, ")) + volume.label +
                  QStringLiteral(": ") + formatMoney(m_currencySymbol, income ? volume.income : volume.expense);
    QToolTip::showText(QCursor::pos(), m_hoverText, m_plot);
}

void AnalyticsLineChart::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_plot)
        _applyColors(); // the theme changed
}
