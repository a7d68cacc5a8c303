#include "LegendItem.h"

#include <QHBoxLayout>
#include <QLabel>

LegendItem::LegendItem(const QColor& color, const QString& label, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("legendItem"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_dot = new QWidget(this);
    m_dot->setFixedSize(8, 8);
    row->addWidget(m_dot);
    auto* text = new QLabel(label, this);
    text->setObjectName(QStringLiteral("legendLabel"));
    text->setProperty("textRole", QStringLiteral("chartCaption"));
    row->addWidget(text);
    setColor(color);
}

LegendItem::~LegendItem() = default;

QString LegendItem::label() const
{
    return findChild<QLabel*>(QStringLiteral("legendLabel"))->text();
}

void LegendItem::setColor(const QColor& color)
{
    m_color = color;
    m_dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(color.name()));
}
