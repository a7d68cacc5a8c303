#include "DropDownField.h"

#include "FieldCaption.h"

#include <QComboBox>

DropDownField::DropDownField(const QString& name, const QString& label, QWidget* parent) : QWidget(parent)
{
    setObjectName(name + QStringLiteral("Field"));
    m_combo = new QComboBox(this);
    m_combo->setObjectName(name + QStringLiteral("Combo"));
    captionControl(this, label, m_combo);
}

DropDownField::~DropDownField() = default;
