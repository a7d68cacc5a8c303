#include "DropDownField.h"

#include "DropDownBox.h"
#include "FieldCaption.h"

#include <QLabel>
#include <QVBoxLayout>

DropDownField::DropDownField(const QString& name, const QString& label, QWidget* parent) : QWidget(parent)
{
    setObjectName(name + QStringLiteral("Field"));
    m_combo = new DropDownBox(this);
    m_combo->setObjectName(name + QStringLiteral("Combo"));
    QVBoxLayout* layout = captionControl(this, label, m_combo);
    m_message = new QLabel(this);
    m_message->setObjectName(name + QStringLiteral("Message"));
    m_message->setProperty("textRole", QStringLiteral("fieldError"));
    m_message->hide();
    layout->addWidget(m_message);
}

void DropDownField::setError(const QString& message)
{
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
}

DropDownField::~DropDownField() = default;
