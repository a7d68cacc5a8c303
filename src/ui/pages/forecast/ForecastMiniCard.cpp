#include "ForecastMiniCard.h"

#include "format/AppFormat.h"
#include "theme/Icons.h"
#include "widgets/GlyphLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ForecastMiniCard::ForecastMiniCard(const ForecastSummary& forecast, QWidget* parent) : Card(parent)
{
    setObjectName(QStringLiteral("forecastMiniCard"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    auto* iconBox = new QFrame(this);
    iconBox->setObjectName(QStringLiteral("forecastIconBox")); // a square tinted with the primary colour
    iconBox->setFixedSize(44, 44);
    auto* boxLayout = new QHBoxLayout(iconBox);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->addWidget(new GlyphLabel(Icons::trendingUp, 24, GlyphLabel::Tone::Primary, iconBox));
    row->addWidget(iconBox);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("Прогноз до конца месяца"), this);
    title->setProperty("textRole", QStringLiteral("amount"));
    auto* repeats =
        new QLabel(QStringLiteral("Шаблоны до конца месяца: доходы +") +
                       formatMoney(forecast.currencySymbol, forecast.recurringIncome) + QStringLiteral(", расходы −") +
                       formatMoney(forecast.currencySymbol, forecast.recurringExpense),
                   this);
    repeats->setObjectName(QStringLiteral("forecastRepeats"));
    repeats->setProperty("textRole", QStringLiteral("fieldLabel"));
    repeats->setWordWrap(true);
    texts->addWidget(title);
    texts->addWidget(repeats);
    row->addLayout(texts, 1);

    // A shortfall reads as one: its minus and the expense colour.
    m_projected = new QLabel(formatBalance(forecast.currencySymbol, forecast.projectedBalance), this);
    m_projected->setObjectName(QStringLiteral("forecastProjected"));
    m_projected->setProperty("textRole", forecast.projectedBalance >= 0 ? QStringLiteral("incomeAmount")
                                                                        : QStringLiteral("expenseAmount"));
    row->addWidget(m_projected);
}

ForecastMiniCard::~ForecastMiniCard() = default;
