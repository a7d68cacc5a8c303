#include "TaxCalculationCard.h"

#include "format/AppFormat.h"
#include "theme/Icons.h"
#include "widgets/GlyphLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TaxCalculationCard::TaxCalculationCard(const TaxReport& report, QWidget* parent) : Card(parent)
{
    setObjectName(QStringLiteral("taxCalculationCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new GlyphLabel(Icons::functions, 24, GlyphLabel::Tone::Primary, this));
    auto* title = new QLabel(QStringLiteral("Как посчитан налог"), this);
    title->setProperty("textRole", QStringLiteral("titleMedium"));
    header->addWidget(title, 1);
    layout->addLayout(header);

    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(12);
    rows->setVerticalSpacing(6);
    const QList<TaxFormulaRow> formula = _rows(report);
    for (int i = 0; i < formula.size(); ++i) {
        auto* value = new QLabel(formula[i].value, this);
        value->setObjectName(QStringLiteral("formulaValue%1").arg(i));
        value->setProperty("textRole", QStringLiteral("amount"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rows->addWidget(new QLabel(formula[i].label, this), i, 0);
        rows->addWidget(value, i, 1);
    }
    rows->setColumnStretch(0, 1);
    layout->addLayout(rows);
    auto* note = new QLabel(report.note, this);
    note->setProperty("textRole", QStringLiteral("muted"));
    note->setWordWrap(true);
    layout->addWidget(note);
}

TaxCalculationCard::~TaxCalculationCard() = default;

QList<TaxCalculationCard::TaxFormulaRow> TaxCalculationCard::_rows(const TaxReport& report)
{
    const auto money = [&](double amount) { return formatMoney(report.currencySymbol, amount); };
    const QString minus = QStringLiteral("\u2212"); // the typographic minus, as every figure on screen has it
    switch (report.regime) {
    case TaxRegime::Usn15:
        return {{QStringLiteral("Доходы"), money(report.income)},
                {QStringLiteral("Расходы + взносы"), minus + money(report.expense)},
                {QStringLiteral("База × 15%"), money(report.taxBase * 0.15)},
                {QStringLiteral("Минимум 1% от доходов"), money(report.income * 0.01)},
                {QStringLiteral("К оплате"), money(report.taxPayable)}};
    case TaxRegime::Usn6:
        return {{QStringLiteral("Доходы × 6%"), money(report.income * 0.06)},
                {QStringLiteral("Страховые взносы"), minus + money(report.insurancePaid)},
                {QStringLiteral("К оплате"), money(report.taxPayable)}};
    case TaxRegime::Npd:
        return {{QStringLiteral("Налоговая база"), money(report.taxBase)},
                {QStringLiteral("Бонус после расчёта"), money(report.bonusRemaining)},
                {QStringLiteral("К оплате"), money(report.taxPayable)}};
    case TaxRegime::None:
        break;
    }
    return {};
}
