#include "DropDownField.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

DropDownField::DropDownField(const QString& name, const QString& label, QWidget* parent) : QWidget(parent)
{
    setObjectName(name + QStringLiteral("Field"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* caption = new QLabel(label, this);
    caption->setProperty("textRole", QStringLiteral("fieldLabel"));
    m_combo = new QComboBox(this);
    m_combo->setObjectName(name + QStringLiteral("Combo"));
    m_combo->setAccessibleName(label);
    caption->setBuddy(m_combo);
    layout->addWidget(caption);
    layout->addWidget(m_combo);
}

DropDownField::~DropDownField() = default;
