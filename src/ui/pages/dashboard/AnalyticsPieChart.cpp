#include "AnalyticsPieChart.h"

#include "format/AppFormat.h"
#include "theme/Theme.h"
#include "widgets/ElidedLabel.h"

#include <QChart>
#include <QChartView>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr qreal gap = 2;
} // namespace

AnalyticsPieChart::AnalyticsPieChart(const QList<CategoryShare>& shares, const QString& currencySymbol, QWidget* parent)
    : QWidget(parent), m_shares(shares)
{
    setObjectName(QStringLiteral("pieChart"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    if (shares.isEmpty()) {
        auto* empty = new QLabel(QStringLiteral("Нет данных для построения диаграммы"), this);
        empty->setObjectName(QStringLiteral("chartEmpty"));
        empty->setProperty("textRole", QStringLiteral("muted"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setWordWrap(true);
        row->addWidget(empty);
        return;
    }
    _buildChart(currencySymbol);
    row->addWidget(m_view, 4);
    row->addWidget(_legend(), 3);
    _applyColors();
}

AnalyticsPieChart::~AnalyticsPieChart() = default;

QColor AnalyticsPieChart::_colorFromHex(const QString& text)
{
    QString hex = text;
    hex.replace(hex.indexOf(QLatin1Char('#')), 1, QStringLiteral("FF"));
    bool ok = false;
    const uint argb = hex.toUInt(&ok, 16);
    return QColor::fromRgba(ok ? argb : 0xFF000000);
}

QString AnalyticsPieChart::shareText(double percent)
{
    if (percent > 0 && percent < 0.5)
        return QStringLiteral("<1") + QChar(0x00A0) + QLatin1Char('%');
    return QString::number(qRound(percent)) + QChar(0x00A0) + QLatin1Char('%');
}

void AnalyticsPieChart::_buildChart(const QString& currencySymbol)
{
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setMargins({});
    chart->setBackgroundRoundness(0);
    chart->setAnimationOptions(QChart::SeriesAnimations);
    chart->setAnimationDuration(animationMs);
    chart->setAnimationEasingCurve(QEasingCurve::Linear);

    // The ring, and under it a thicker copy whose sections take the card's colour except the
    // touched one: the chart gives every section of a series the same thickness. A colour change
    // animates as a fade, where transparency would be animated through black.
    m_ring = new QPieSeries;
    m_touch = new QPieSeries;
    double total = 0;
    for (const CategoryShare& share : m_shares) {
        total += share.amount;
        // The share is written in the legend: the ring is too thin to hold a label inside it,
        // and labels outside it would meet each other around small sections.
        m_ring->append(share.categoryName, share.amount);
        m_touch->append(share.categoryName, share.amount);
    }
    chart->addSeries(m_touch); // drawn first, so the ring lies over it
    chart->addSeries(m_ring);
    // The pointer over a section, as the chart reports it, and off it.
    for (QPieSeries* series : {m_ring, m_touch}) {
        connect(series, &QPieSeries::hovered, this, [this, series](QPieSlice* slice, bool state) {
            if (state)
                _setTouchedIndex(int(series->slices().indexOf(slice)));
            else if (m_touchedIndex == series->slices().indexOf(slice))
                _setTouchedIndex(-1);
        });
        connect(series, &QPieSeries::pressed, this,
                [this, series](QPieSlice* slice) { _setTouchedIndex(int(series->slices().indexOf(slice))); });
        connect(series, &QPieSeries::released, this, [this](QPieSlice*) { _setTouchedIndex(-1); });
    }

    m_view = new QChartView(chart, this);
    m_view->setFocusPolicy(Qt::NoFocus); // a picture: the keyboard has nothing to do there
    m_view->setObjectName(QStringLiteral("pieView"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setStyleSheet(QStringLiteral("background: transparent"));
    m_view->setMinimumSize(2 * (holeRadius + touchedThickness) + 8, 2 * (holeRadius + touchedThickness) + 8);
    m_view->installEventFilter(this);
    connect(chart, &QChart::plotAreaChanged, this, &AnalyticsPieChart::_applySizes);

    m_centre = new QWidget(m_view);
    m_centre->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* centre = new QVBoxLayout(m_centre);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->setSpacing(0);
    auto* caption = new QLabel(QStringLiteral("Расходы"), m_centre);
    caption->setProperty("textRole", QStringLiteral("chartCaption"));
    auto* sum = new QLabel(formatMoney(currencySymbol, total), m_centre);
    sum->setObjectName(QStringLiteral("pieTotal"));
    sum->setProperty("textRole", QStringLiteral("pieTotal"));
    for (QLabel* label : {caption, sum}) {
        label->setAlignment(Qt::AlignCenter);
        centre->addWidget(label);
    }
}

QWidget* AnalyticsPieChart::_legend()
{
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("pieLegend"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("pieLegendBody"));
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(4, 8, 4, 8);
    rows->setSpacing(8);
    for (const CategoryShare& share : m_shares) {
        auto* row = new QWidget(body);
        row->setObjectName(QStringLiteral("pieLegendRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        auto* dot = new QWidget(row);
        dot->setFixedSize(10, 10);
        dot->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 5px;").arg(_colorFromHex(share.colorHex).name()));
        auto* name = new ElidedLabel(share.categoryName, row);
        name->setObjectName(QStringLiteral("pieLegendLabel"));
        name->setProperty("textRole", QStringLiteral("legendRow"));
        auto* percent = new QLabel(shareText(share.percent), row);
        percent->setObjectName(QStringLiteral("pieLegendShare"));
        percent->setProperty("textRole", QStringLiteral("legendRow"));
        line->addWidget(dot);
        line->addWidget(name, 1);
        line->addWidget(percent);
        rows->addWidget(row);
        m_legendRows << name;
    }
    rows->addStretch(1);
    scroll->setWidget(body);
    return scroll;
}

void AnalyticsPieChart::_setTouchedIndex(int index)
{
    if (index == m_touchedIndex)
        return;
    m_touchedIndex = index;
    const QColor card = Theme::current().card;
    const QList<QPieSlice*> copies = m_touch->slices();
    for (int i = 0; i < copies.size(); ++i)
        copies[i]->setBrush(i == index ? _colorFromHex(m_shares[i].colorHex) : card);
    for (int i = 0; i < m_legendRows.size(); ++i) {
        QWidget* row = m_legendRows[i];
        row->setProperty("highlighted", i == index);
        row->style()->unpolish(row);
        row->style()->polish(row);
    }
}

void AnalyticsPieChart::_applySizes()
{
    // The chart sizes a pie relative to the smaller side of its plot area; the ring keeps its
    // pixel measures whatever the card's size.
    const QRectF plot = m_view->chart()->plotArea();
    const qreal side = std::min(plot.width(), plot.height());
    if (side <= 0)
        return;
    const auto relative = [side](qreal radius) { return std::min(1.0, 2 * radius / side); };
    for (QPieSeries* series : {m_ring, m_touch})
        series->setHoleSize(relative(holeRadius));
    m_ring->setPieSize(relative(holeRadius + thickness));
    m_touch->setPieSize(relative(holeRadius + touchedThickness));
}

void AnalyticsPieChart::_placeCentre()
{
    // Without legend, axes or margins the ring is centred in the view.
    const QPoint centre = m_view->rect().center();
    const QSize size(int(2 * holeRadius - 8), m_centre->sizeHint().height());
    m_centre->setGeometry(centre.x() - size.width() / 2, centre.y() - size.height() / 2 + 1, size.width(),
                          size.height());
}

void AnalyticsPieChart::_applyColors()
{
    // The gaps between sections are borders in the card's colour.
    const QColor card = Theme::current().card;
    const QList<QPieSlice*> sections = m_ring->slices();
    for (int i = 0; i < sections.size(); ++i) {
        sections[i]->setBrush(_colorFromHex(m_shares[i].colorHex));
        sections[i]->setBorderColor(card);
        sections[i]->setBorderWidth(gap);
        m_touch->slices()[i]->setBorderColor(card);
        m_touch->slices()[i]->setBorderWidth(gap);
    }
    const int touched = std::exchange(m_touchedIndex, -2);
    _setTouchedIndex(touched);
}

void AnalyticsPieChart::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_ring)
        _applyColors(); // the theme changed
}

bool AnalyticsPieChart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::Resize)
        _placeCentre();
    if (watched == m_view && event->type() == QEvent::Leave)
        _setTouchedIndex(-1);
    return QWidget::eventFilter(watched, event);
}
