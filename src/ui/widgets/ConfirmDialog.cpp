#include "ConfirmDialog.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

std::optional<bool> ConfirmDialog::s_nextAnswer;

void ConfirmDialog::ask(QWidget* context, const QString& title, const QString& text, const QString& confirmLabel,
                        std::function<void()> onConfirmed, bool warning, std::function<void()> onDeclined)
{
    if (s_nextAnswer) {
        const bool answer = *std::exchange(s_nextAnswer, std::nullopt);
        if (answer)
            onConfirmed();
        else if (onDeclined)
            onDeclined();
        return;
    }
    auto* box = new QMessageBox(warning ? QMessageBox::Warning : QMessageBox::Question, title, text,
                                QMessageBox::NoButton, context->window());
    box->setObjectName(QStringLiteral("confirmDialog"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    QPushButton* cancel = box->addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    QPushButton* confirm = box->addButton(confirmLabel, QMessageBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("confirmButton"));
    box->setDefaultButton(cancel); // Enter does not delete by accident
    box->setEscapeButton(cancel);
    const QPointer<QWidget> alive(context);
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, confirm, alive, onConfirmed = std::move(onConfirmed), onDeclined = std::move(onDeclined)] {
                         if (!alive)
                             return;
                         if (box->clickedButton() == confirm)
                             onConfirmed();
                         else if (onDeclined)
                             onDeclined();
                     });
    box->open();
}

void ConfirmDialog::setNextAnswerForTesting(bool answer)
{
    s_nextAnswer = answer;
}
