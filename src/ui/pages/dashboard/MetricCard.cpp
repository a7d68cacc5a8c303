#include "MetricCard.h"

#include "widgets/Badge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

MetricCard::MetricCard(const QString& label, const QString& value, char16_t icon, bool isIncome, QWidget* parent)
    : Card(parent)
{
    setObjectName(isIncome ? QStringLiteral("incomeMetric") : QStringLiteral("expenseMetric"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    row->addWidget(new Badge(icon, isIncome ? Badge::Tone::Income : Badge::Tone::Expense, this));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* caption = new QLabel(label, this);
    caption->setProperty("textRole", QStringLiteral("fieldLabel"));
    m_value = new QLabel(value, this);
    m_value->setObjectName(QStringLiteral("metricValue"));
    m_value->setProperty("textRole", isIncome ? QStringLiteral("incomeAmount") : QStringLiteral("expenseAmount"));
    texts->addWidget(caption);
    texts->addWidget(m_value);
    row->addLayout(texts, 1);
}

MetricCard::~MetricCard() = default;

QString MetricCard::value() const
{
    return m_value->text();
}
