#include "FieldCaption.h"

#include <QLabel>
#include <QVBoxLayout>

QVBoxLayout* captionControl(QWidget* field, const QString& caption, QWidget* control)
{
    auto* layout = new QVBoxLayout(field);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* label = new QLabel(caption, field);
    label->setProperty("textRole", QStringLiteral("fieldLabel"));
    label->setBuddy(control);
    control->setAccessibleName(caption);
    layout->addWidget(label);
    layout->addWidget(control);
    return layout;
}
