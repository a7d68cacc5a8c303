#include "DashboardTaxLimitWarning.h"

#include "format/AppFormat.h"
#include "tax/UsnEnd.h"
#include "theme/Icons.h"
#include "widgets/GlyphLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
struct Texts
{
    QString title;
    QString advice;
};

// Under УСН the card names that regime's limit and what crossing it really costs.
Texts textsFor(const TaxReport& report, bool critical)
{
    if (report.usnRightLostFrom)
        return {QStringLiteral("Лимит УСН превышен"), UsnEnd::lossText(report.year, report.usnRightLostFrom)};
    if (report.npdRightLostOn)
        return {QStringLiteral("Лимит НПД превышен"),
                QStringLiteral("Право на НПД утрачено %1: доход сверх лимита облагается НДФЛ, а у ИП — по режиму, "
                               "на который он перейдёт в течение 20 дней.")
                    .arg(report.npdRightLostOn->toString(QStringLiteral("dd.MM.yyyy")))};
    if (report.regime == TaxRegime::Usn6 || report.regime == TaxRegime::Usn15) {
        return {critical ? QStringLiteral("Лимит УСН практически исчерпан!")
                         : QStringLiteral("Внимание: лимит УСН близок к исчерпанию"),
                UsnEnd::lossText(report.year, std::nullopt)};
    }
    if (critical) {
        return {QStringLiteral("Лимит НПД практически исчерпан!"),
                QStringLiteral("Срочно подготовьтесь к переходу на другой налоговый режим (УСН или ИП) во избежание "
                               "штрафов.")};
    }
    return {QStringLiteral("Внимание: лимит НПД близок к исчерпанию"),
            QStringLiteral("При достижении лимита последующие доходы будут облагаться по стандартной ставке 13%.")};
}
} // namespace

DashboardTaxLimitWarning::DashboardTaxLimitWarning(const TaxReport& report, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("taxLimitWarning"));
    setAttribute(Qt::WA_StyledBackground);
    const double percent = report.limitUsedPercent;
    const bool critical = percent >= criticalFrom;
    const QString tone = critical ? QStringLiteral("critical") : QStringLiteral("warning");
    setProperty("tone", tone); // the theme tints the card and draws its border in the tone's colour
    const Texts texts = textsFor(report, critical);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 16);
    layout->setSpacing(8);
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    auto* icon = new GlyphLabel(critical ? Icons::error : Icons::warning, 24,
                                critical ? GlyphLabel::Tone::Error : GlyphLabel::Tone::Warning, this);
    icon->setObjectName(critical ? QStringLiteral("criticalIcon") : QStringLiteral("warningIcon"));
    auto* title = new QLabel(texts.title, this);
    title->setObjectName(QStringLiteral("warningTitle"));
    title->setWordWrap(true);
    auto* percentLabel = new QLabel(formatPercent(percent), this);
    percentLabel->setObjectName(QStringLiteral("warningPercent"));
    for (QLabel* label : {title, percentLabel}) {
        label->setProperty("textRole", QStringLiteral("limitTone"));
        label->setProperty("tone", tone);
    }
    header->addWidget(icon);
    header->addWidget(title, 1);
    header->addWidget(percentLabel);
    layout->addLayout(header);

    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("warningBar"));
    bar->setProperty("tone", tone);
    bar->setRange(0, 1000);
    bar->setValue(qRound(std::clamp(percent / 100, 0.0, 1.0) * 1000));
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    layout->addWidget(bar);

    auto* used = new QLabel(QStringLiteral("Вы использовали ") + formatMoney(report.currencySymbol, report.income) +
                                QStringLiteral(" из годового лимита ") +
                                formatMoney(report.currencySymbol, report.limit) + QLatin1Char('.'),
                            this);
    used->setObjectName(QStringLiteral("warningText"));
    used->setWordWrap(true);
    layout->addWidget(used);
    auto* advice = new QLabel(texts.advice, this);
    advice->setObjectName(QStringLiteral("warningAdvice"));
    advice->setWordWrap(true);
    advice->setProperty("textRole", QStringLiteral("fieldLabel"));
    layout->addWidget(advice);
}

DashboardTaxLimitWarning::~DashboardTaxLimitWarning() = default;

bool DashboardTaxLimitWarning::appliesTo(const TaxReport& report)
{
    return report.limit > 0 && report.limitUsedPercent >= warnFrom;
}
