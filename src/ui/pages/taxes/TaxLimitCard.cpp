#include "TaxLimitCard.h"

#include "format/AppFormat.h"
#include "tax/LegalTaxFigures.h"
#include "tax/LimitPace.h"
#include "tax/VatExemption.h"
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

TaxLimitCard::TaxLimitCard(const TaxReport& report, QDate today, QWidget* parent) : Card(parent)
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
    auto* percentLabel = new QLabel(formatPercent(percent), this);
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
    _addPace(report, today);
    _addVatThreshold(report);
}

TaxLimitCard::~TaxLimitCard() = default;

void TaxLimitCard::_addPace(const TaxReport& report, QDate today)
{
    const std::optional<QDate> reached = limitReachDate(report, today);
    if (!reached)
        return;
    auto* pace = new QLabel(QStringLiteral("При нынешнем темпе лимит будет достигнут ") +
                                reached->toString(QStringLiteral("dd.MM.yyyy")),
                            this);
    pace->setObjectName(QStringLiteral("limitPace"));
    pace->setWordWrap(true);
    layout()->addWidget(pace);
}

void TaxLimitCard::_addVatThreshold(const TaxReport& report)
{
    // Under УСН a second bar: income above the year's threshold brings НДС.
    const std::optional<LegalTaxFigures> figures = legalTaxFigures(report.year);
    if ((report.regime != TaxRegime::Usn6 && report.regime != TaxRegime::Usn15) || !figures ||
        !figures->usnVatThreshold)
        return;
    const double threshold = *figures->usnVatThreshold;
    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("vatBar"));
    bar->setRange(0, 1000);
    bar->setValue(qRound(std::clamp(report.income / threshold, 0.0, 1.0) * 1000));
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    auto* text = new QLabel(QStringLiteral("Свыше ") + formatMoney(QStringLiteral("₽"), threshold) +
                                QStringLiteral(" доходов за год — обязанность платить НДС"),
                            this);
    text->setObjectName(QStringLiteral("vatThreshold"));
    text->setWordWrap(true);
    layout()->addWidget(bar);
    layout()->addWidget(text);
    if (const std::optional<double> exceeded = vatDueFromJanuary(report.year, report.previousYearIncome.value_or(0))) {
        auto* due = new QLabel(QStringLiteral("С 1 января %1 — плательщик НДС: доход %2 превысил %3")
                                   .arg(report.year)
                                   .arg(report.year - 1)
                                   .arg(formatMoney(QStringLiteral("₽"), *exceeded)),
                               this);
        due->setObjectName(QStringLiteral("vatFromJanuary"));
        due->setWordWrap(true);
        layout()->addWidget(due);
        return;
    }
    QList<double> monthly;
    for (const MonthlyTaxReport& month : report.months)
        monthly << month.income;
    if (const std::optional<QDate> from = vatDueWithinYear(report.year, monthly)) {
        auto* due = new QLabel(QStringLiteral("С %1 — плательщик НДС: доходы %2 года превысили %3. Суммы НДС "
                                              "Brevink не считает.")
                                   .arg(from->toString(QStringLiteral("dd.MM.yyyy")))
                                   .arg(report.year)
                                   .arg(formatMoney(QStringLiteral("₽"), threshold)),
                               this);
        due->setObjectName(QStringLiteral("vatWithinYear"));
        due->setWordWrap(true);
        layout()->addWidget(due);
    }
}
