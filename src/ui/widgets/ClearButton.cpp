#include "ClearButton.h"

#include <QLineEdit>
#include <QToolButton>

void addClearButton(QLineEdit* edit)
{
    edit->setClearButtonEnabled(true);
    // Qt's button is a tool button of its own class, made by the call above.
    for (auto* button : edit->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->inherits("QLineEditIconButton") && button->accessibleName().isEmpty()) {
            button->setAccessibleName(QStringLiteral("Очистить"));
            button->setToolTip(QStringLiteral("Очистить"));
        }
    }
}
