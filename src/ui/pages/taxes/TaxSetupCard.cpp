#include "TaxSetupCard.h"

#include "theme/Icons.h"
#include "widgets/Buttons.h"
#include "widgets/GlyphLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TaxSetupCard::TaxSetupCard(std::function<void()> action, QWidget* parent) : Card(parent)
{
    setObjectName(QStringLiteral("taxSetupCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);
    layout->addWidget(new GlyphLabel(Icons::calculate, 32, GlyphLabel::Tone::Primary, this));
    auto* title = new QLabel(QStringLiteral("Расчёт налога выключен"), this);
    title->setProperty("textRole", QStringLiteral("titleMedium"));
    auto* text = new QLabel(QStringLiteral("Выберите режим НПД, УСН 6% или УСН 15%, и приложение посчитает налог по "
                                           "доходам за выбранный год."),
                            this);
    text->setWordWrap(true);
    auto* button = Buttons::filled(QStringLiteral("Настроить налоговый режим"), Icons::tune, this);
    button->setObjectName(QStringLiteral("setupButton"));
    connect(button, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addWidget(button, 0, Qt::AlignLeft);
}

TaxSetupCard::~TaxSetupCard() = default;
