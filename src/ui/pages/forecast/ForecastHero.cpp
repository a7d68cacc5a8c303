#include "ForecastHero.h"

#include "format/AppFormat.h"
#include "theme/Icons.h"
#include "widgets/GlyphLabel.h"

#include <QLabel>
#include <QVBoxLayout>

ForecastHero::ForecastHero(const ForecastSummary& forecast, QWidget* parent) : Card(parent)
{
    setObjectName(QStringLiteral("forecastHero"));
    const QString& symbol = forecast.currencySymbol;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 20, 22, 20);
    layout->setSpacing(8);
    layout->addWidget(new GlyphLabel(Icons::trendingUp, 32, GlyphLabel::Tone::Primary, this), 0, Qt::AlignLeft);
    auto* title = new QLabel(QStringLiteral("Остаток на конец месяца"), this);
    title->setProperty("textRole", QStringLiteral("titleMedium"));
    layout->addWidget(title);
    m_projected = new QLabel(formatBalance(symbol, forecast.projectedBalance), this);
    m_projected->setObjectName(QStringLiteral("forecastProjected"));
    m_projected->setProperty("textRole", QStringLiteral("hero"));
    m_projected->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_projected);
    m_detail = new QLabel(QStringLiteral("Сейчас: ") + formatBalance(symbol, forecast.currentBalance) +
                              QStringLiteral(" · шаблоны до конца месяца: доходы +") +
                              formatMoney(symbol, forecast.recurringIncome) + QStringLiteral(", расходы −") +
                              formatMoney(symbol, forecast.recurringExpense) + QStringLiteral(" · активных: ") +
                              QString::number(forecast.activeCount),
                          this);
    m_detail->setObjectName(QStringLiteral("forecastDetail"));
    m_detail->setProperty("textRole", QStringLiteral("muted"));
    m_detail->setWordWrap(true);
    layout->addWidget(m_detail);
}

ForecastHero::~ForecastHero() = default;

QString ForecastHero::projectedText() const
{
    return m_projected->text();
}

QString ForecastHero::detailText() const
{
    return m_detail->text();
}
