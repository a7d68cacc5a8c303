#include "TaxHero.h"

#include "format/AppFormat.h"
#include "widgets/FlowLayout.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// `_TaxChip`: "label: value".
QLabel* chip(const QString& label, const QString& value, QWidget* parent)
{
    auto* chip = new QLabel(label + QStringLiteral(": ") + value, parent);
    chip->setObjectName(QStringLiteral("taxChip"));
    return chip;
}
} // namespace

TaxHero::TaxHero(const TaxReport& report, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("taxHero"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 20, 22, 20);
    layout->setSpacing(8);
    auto* regime = new QLabel(label(report.regime), this);
    regime->setObjectName(QStringLiteral("heroRegime"));
    auto* tax = new QLabel(formatMoney(report.currencySymbol, report.taxPayable), this);
    tax->setObjectName(QStringLiteral("heroTax"));
    tax->setProperty("textRole", QStringLiteral("hero"));
    layout->addWidget(regime);
    layout->addWidget(tax);

    auto* chips = new QWidget(this);
    auto* flow = new FlowLayout(chips);
    flow->addWidget(chip(QStringLiteral("Доход"), formatMoney(report.currencySymbol, report.income), chips));
    flow->addWidget(chip(QStringLiteral("База"), formatMoney(report.currencySymbol, report.taxBase), chips));
    if (report.insurancePaid > 0)
        flow->addWidget(
            chip(QStringLiteral("Взносы"), formatMoney(report.currencySymbol, report.insurancePaid), chips));
    layout->addWidget(chips);
}

TaxHero::~TaxHero() = default;

QStringList TaxHero::chipTexts() const
{
    QStringList texts;
    for (const QLabel* chip : findChildren<QLabel*>(QStringLiteral("taxChip")))
        texts << chip->text();
    return texts;
}
