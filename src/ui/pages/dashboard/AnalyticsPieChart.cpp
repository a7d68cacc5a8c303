#include "AnalyticsPieChart.h"

#include "RingView.h"
#include "format/AppFormat.h"
#include "theme/Theme.h"
#include "widgets/ElidedLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

AnalyticsPieChart::AnalyticsPieChart(const QList<CategoryShare>& shares, const QString& currencySymbol,
                                     const QString& caption, QWidget* parent)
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
    _buildRing(currencySymbol, caption);
    row->addWidget(m_ring, 4);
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

void AnalyticsPieChart::_buildRing(const QString& currencySymbol, const QString& caption)
{
    // The share is written in the legend: the ring is too thin to hold a label inside it, and
    // labels outside it would meet each other around small sections.
    QList<double> amounts;
    double total = 0;
    for (const CategoryShare& share : m_shares) {
        amounts << share.amount;
        total += share.amount;
    }
    m_ring = new RingView(amounts, this);
    m_ring->setObjectName(QStringLiteral("pieView"));
    m_ring->installEventFilter(this);
    connect(m_ring, &RingView::pointed, this, &AnalyticsPieChart::_setTouchedIndex);

    m_centre = new QWidget(m_ring);
    m_centre->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* centre = new QVBoxLayout(m_centre);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->setSpacing(0);
    auto* captionLabel = new QLabel(caption, m_centre);
    captionLabel->setObjectName(QStringLiteral("pieCaption"));
    captionLabel->setProperty("textRole", QStringLiteral("chartCaption"));
    auto* sum = new QLabel(formatMoney(currencySymbol, total), m_centre);
    sum->setObjectName(QStringLiteral("pieTotal"));
    sum->setProperty("textRole", QStringLiteral("pieTotal"));
    for (QLabel* label : {captionLabel, sum}) {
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
    m_ring->setTouched(index);
    for (int i = 0; i < m_legendRows.size(); ++i) {
        QWidget* row = m_legendRows[i];
        row->setProperty("highlighted", i == index);
        row->style()->unpolish(row);
        row->style()->polish(row);
    }
}

void AnalyticsPieChart::_placeCentre()
{
    const QPoint centre = m_ring->rect().center();
    const QSize size(int(2 * holeRadius - 8), m_centre->sizeHint().height());
    m_centre->setGeometry(centre.x() - size.width() / 2, centre.y() - size.height() / 2 + 1, size.width(),
                          size.height());
}

void AnalyticsPieChart::_applyColors()
{
    // The gaps between sections are lines of the card's colour.
    QList<QColor> colors;
    for (const CategoryShare& share : m_shares)
        colors << _colorFromHex(share.colorHex);
    m_ring->setColors(colors, Theme::current().card);
}

void AnalyticsPieChart::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_ring)
        _applyColors(); // the theme changed
}

bool AnalyticsPieChart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ring && event->type() == QEvent::Resize)
        _placeCentre();
    return QWidget::eventFilter(watched, event);
}
