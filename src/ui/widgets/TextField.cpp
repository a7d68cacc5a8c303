#include "TextField.h"

#include "FieldCaption.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

TextField::TextField(const QString& name, const QString& label, QWidget* parent) : QWidget(parent)
{
    setObjectName(name + QStringLiteral("Field"));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(name + QStringLiteral("Edit"));
    QVBoxLayout* layout = captionControl(this, label, m_edit);
    m_message = new QLabel(this);
    m_message->setObjectName(name + QStringLiteral("Message"));
    m_message->setProperty("textRole", QStringLiteral("fieldError"));
    m_message->setWordWrap(true);
    m_message->hide();
    layout->addWidget(m_message);
    connect(m_edit, &QLineEdit::returnPressed, this, &TextField::submitted);
}

TextField::~TextField() = default;

QString TextField::text() const
{
    return m_edit->text();
}

void TextField::setText(const QString& text)
{
    m_edit->setText(text);
}

void TextField::setLabel(const QString& label)
{
    // The caption is the first label of the field, above its box.
    if (auto* caption = qobject_cast<QLabel*>(layout()->itemAt(0)->widget()))
        caption->setText(label);
    m_edit->setAccessibleName(label);
}

void TextField::setFieldWidth(int width)
{
    m_edit->setMaximumWidth(width);
}

void TextField::setError(const QString& message)
{
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
    m_edit->setProperty("invalid", !message.isEmpty());
    m_edit->style()->unpolish(m_edit);
    m_edit->style()->polish(m_edit);
}

QString TextField::error() const
{
    return m_message->text();
}
