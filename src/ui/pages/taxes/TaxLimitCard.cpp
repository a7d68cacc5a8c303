#include "TaxLimitCard.h"

#include "format/AppFormat.h"
#include "theme/Icons.h"
#include "widgets/GlyphLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
QLabel* titled(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("limitTitle"));
    label->setProperty("textRole", QStringLiteral("titleMedium"));
    return label;
}
} // namespace

TaxLimitCard::TaxLimitCard(const TaxReport& report, QWidget* parent) : Card(parent)
{
    setObjectName(QStringLiteral("taxLimitCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(8);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    layout->addLayout(header);

    if (report.limit <= 0) {
        header->addWidget(new GlyphLabel(Icons::flag, 24, GlyphLabel::Tone::Primary, this));
        auto* texts = new QVBoxLayout;
        texts->addWidget(titled(QStringLiteral("Лимит не применяется"), this));
        auto* subtitle = new QLabel(QStringLiteral("Выберите НПД или УСН в настройках налогов."), this);
        subtitle->setProperty("textRole", QStringLiteral("muted"));
        texts->addWidget(subtitle);
        header->addLayout(texts, 1);
        return;
    }

    const double percent = report.limitUsedPercent;
    const bool warn = percent >= warnFrom;
    auto* icon = new GlyphLabel(warn ? Icons::warning : Icons::flag, 24,
                                warn ? GlyphLabel::Tone::Error : GlyphLabel::Tone::Primary, this);
    icon->setObjectName(warn ? QStringLiteral("warningIcon") : QStringLiteral("flagIcon"));
    header->addWidget(icon);
    header->addWidget(titled(QStringLiteral("Лимит режима"), this), 1);
    auto* percentLabel = new QLabel(QString::number(percent, 'f', 1) + QLatin1Char('%'), this);
    percentLabel->setObjectName(QStringLiteral("limitPercent"));
    percentLabel->setProperty("textRole", QStringLiteral("amount"));
    header->addWidget(percentLabel);

    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("limitBar"));
    bar->setRange(0, 1000);
    bar->setValue(qRound(std::clamp(percent / 100, 0.0, 1.0) * 1000));
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    layout->addWidget(bar);
    layout->addWidget(new QLabel(formatMoney(report.currencySymbol, report.income) + QStringLiteral(" из ") +
                                     formatMoney(report.currencySymbol, report.limit),
                                 this));
    if (warn) {
        auto* warning = new QLabel(QStringLiteral("Доход приближается к лимиту налогового режима."), this);
        warning->setObjectName(QStringLiteral("limitWarning"));
        warning->setWordWrap(true);
        layout->addWidget(warning);
    }
}

TaxLimitCard::~TaxLimitCard() = default;
