#include "AnalyticsLineChart.h"

#include "LegendItem.h"
#include "format/AppFormat.h"
#include "theme/Theme.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>

namespace {
constexpr int lineWidth = 3;
constexpr qreal fillOpacity = 0.06;
} // namespace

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

    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 8, 4, 0));
    chart->setAnimationOptions(QChart::SeriesAnimations);
    chart->setAnimationDuration(animationMs);
    chart->setAnimationEasingCurve(QEasingCurve::Linear);
    m_income = _series(QStringLiteral("Доходы"), true);
    m_expense = _series(QStringLiteral("Расходы"), false);
    for (QAreaSeries* area : {m_income, m_expense}) {
        chart->addSeries(area);
        chart->addSeries(area->upperSeries()); // the line itself, over the fill
        const bool income = area == m_income;
        connect(area->upperSeries(), &QLineSeries::hovered, this,
                [this, income](const QPointF& point, bool state) { _hover(income, point, state); });
    }

    // The amounts at the left in Russian digit groups ("12 000"), on faint lines, without an axis line.
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    m_y = new QValueAxis;
    m_y->setRange(0, rangeTop(volumes));
    m_y->setTickCount(amountSteps + 1);
    m_y->setLabelFormat(QStringLiteral("%.0f"));
    m_y->setLineVisible(false);
    QFont amounts;
    amounts.setPixelSize(10);
    m_y->setLabelsFont(amounts);
    // One label under each point; the axis has no line and no grid.
    m_x = new QCategoryAxis;
    m_x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_x->setStartValue(-1);
    for (int i = 0; i < volumes.size(); ++i)
        m_x->append(volumes[i].label, i);
    // A fifth of a month beside the first and last points, or the chart would hide their labels.
    m_x->setRange(-0.2, std::max<qsizetype>(1, volumes.size() - 1) + 0.2);
    m_x->setGridLineVisible(false);
    m_x->setLineVisible(false);
    QFont labels;
    labels.setPixelSize(11);
    labels.setBold(true);
    m_x->setLabelsFont(labels);
    chart->addAxis(m_y, Qt::AlignLeft);
    chart->addAxis(m_x, Qt::AlignBottom);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(m_x);
        series->attachAxis(m_y);
    }

    m_view = new QChartView(chart, this);
    m_view->setFocusPolicy(Qt::NoFocus); // a picture: the keyboard has nothing to do there
    m_view->setObjectName(QStringLiteral("lineView"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setStyleSheet(QStringLiteral("background: transparent"));
    layout->addWidget(m_view, 1);
    layout->addWidget(_legend());
    _applyColors();
}

AnalyticsLineChart::~AnalyticsLineChart() = default;

double AnalyticsLineChart::rangeTop(const QList<MonthlyVolume>& volumes)
{
    double largest = 0;
    for (const MonthlyVolume& volume : volumes)
        largest = std::max({largest, volume.income, volume.expense});
    const double wanted = largest > 0 ? largest * 1.15 : 100;
    const double step = wanted / amountSteps;
    const double power = std::pow(10.0, std::floor(std::log10(step)));
    for (const double round : {1.0, 1.2, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0}) {
        if (round * power >= step * (1 - 1e-12))
            return round * power * amountSteps;
    }
    return wanted;
}

QAreaSeries* AnalyticsLineChart::_series(const QString& name, bool income)
{
    auto* line = new QLineSeries;
    for (int i = 0; i < m_volumes.size(); ++i)
        line->append(i, income ? m_volumes[i].income : m_volumes[i].expense);
    line->setName(name);
    line->setPointsVisible(true);
    auto* area = new QAreaSeries(line); // the area under the line, down to 0
    area->setName(name);
    return area;
}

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
    for (auto [series, color] : {std::pair{m_income, theme.income}, std::pair{m_expense, theme.expense}}) {
        QPen pen(color, lineWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        series->upperSeries()->setPen(pen);
        QColor fill = color;
        fill.setAlphaF(fillOpacity);
        series->setBrush(fill);
        series->setPen(Qt::NoPen); // the fill has no outline; the line draws its top
    }
    m_x->setLabelsColor(theme.mutedText);
    m_y->setLabelsColor(theme.mutedText);
    QColor grid = theme.mutedText;
    grid.setAlphaF(0.15);
    m_y->setGridLineColor(grid);
    m_legend->findChild<LegendItem*>(QStringLiteral("incomeLegend"))->setColor(theme.income);
    m_legend->findChild<LegendItem*>(QStringLiteral("expenseLegend"))->setColor(theme.expense);
}

void AnalyticsLineChart::_hover(bool income, const QPointF& point, bool state)
{
    const int month = qRound(point.x());
    if (!state || month < 0 || month >= m_volumes.size()) {
        m_hoverText.clear();
        QToolTip::hideText();
        return;
    }
    const MonthlyVolume& volume = m_volumes[month];
    m_hoverText = (income ? QStringLiteral("Доходы, ") : QStringLiteral("Расходы, ")) + volume.label +
                  QStringLiteral(": ") + formatMoney(m_currencySymbol, income ? volume.income : volume.expense);
    QToolTip::showText(QCursor::pos(), m_hoverText, m_view);
}

void AnalyticsLineChart::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_view)
        _applyColors(); // the theme changed
}
