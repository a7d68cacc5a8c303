#include "DropDownField.h"

#include "DropDownBox.h"
#include "FieldCaption.h"

DropDownField::DropDownField(const QString& name, const QString& label, QWidget* parent) : QWidget(parent)
{
    setObjectName(name + QStringLiteral("Field"));
    m_combo = new DropDownBox(this);
    m_combo->setObjectName(name + QStringLiteral("Combo"));
    captionControl(this, label, m_combo);
}

DropDownField::~DropDownField() = default;
