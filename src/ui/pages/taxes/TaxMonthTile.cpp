#include "TaxMonthTile.h"

#include "format/AppFormat.h"
#include "widgets/Badge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TaxMonthTile::TaxMonthTile(const MonthlyTaxReport& row, const QString& symbol, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("taxMonthTile"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSpacing(14);
    layout->addWidget(new Badge(QString::number(row.month), Badge::Tone::PrimaryContainer, this));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QString name = getMonthName(row.month);
    name[0] = name[0].toUpper(); // a title: "Январь"
    auto* title = new QLabel(name, this);
    title->setObjectName(QStringLiteral("monthTitle"));
    title->setProperty("textRole", QStringLiteral("titleMedium"));
    auto* subtitle = new QLabel(QStringLiteral("Доход ") + formatMoney(symbol, row.income) +
                                    QStringLiteral(" · Расход ") + formatMoney(symbol, row.expense),
                                this);
    subtitle->setObjectName(QStringLiteral("monthSubtitle"));
    subtitle->setProperty("textRole", QStringLiteral("muted"));
    subtitle->setWordWrap(true);
    texts->addWidget(title);
    texts->addWidget(subtitle);
    layout->addLayout(texts, 1);
    auto* tax = new QLabel(formatMoney(symbol, row.tax), this);
    tax->setObjectName(QStringLiteral("monthTax"));
    tax->setProperty("textRole", QStringLiteral("amount"));
    layout->addWidget(tax);
    setEnabled(row.income > 0 || row.expense > 0 || row.tax > 0);
}

TaxMonthTile::~TaxMonthTile() = default;
