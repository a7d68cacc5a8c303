#include "ConfirmDialog.h"

#include "theme/Icons.h"
#include "widgets/GlyphLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

std::optional<bool> ConfirmDialog::s_nextAnswer;

namespace {
// A question reads best in lines of about sixty letters.
constexpr int textWidth = 440;
} // namespace

ConfirmDialog::ConfirmDialog(const QString& title, const QString& text, const QString& confirmLabel, bool warning,
                             QWidget* window)
    : OverlayDialog(title, window)
{
    setObjectName(QStringLiteral("confirmDialog"));
    if (warning)
        setTitleGlyph(new GlyphLabel(Icons::warning, 24, GlyphLabel::Tone::Warning, card()));
    m_text = new QLabel(text, card());
    m_text->setObjectName(QStringLiteral("confirmText"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setFixedWidth(textWidth);
    content()->addWidget(m_text);
    m_decline = addRejectButton(QStringLiteral("Отмена"));
    m_decline->setObjectName(QStringLiteral("declineButton"));
    QPushButton* confirm = addAcceptButton(confirmLabel);
    confirm->setObjectName(QStringLiteral("confirmButton"));
    m_decline->setDefault(true); // Enter does not delete by accident
    m_decline->setFocus();
}

ConfirmDialog::~ConfirmDialog() = default;

QString ConfirmDialog::text() const
{
    return m_text->text();
}

void ConfirmDialog::setDeclineLabel(const QString& label)
{
    m_decline->setText(label);
}

void ConfirmDialog::askToDiscard(QWidget* context, std::function<void()> onDiscarded)
{
    if (s_nextAnswer) {
        if (*std::exchange(s_nextAnswer, std::nullopt))
            onDiscarded();
        return;
    }
    auto* dialog = new ConfirmDialog(QStringLiteral("Отменить изменения?"),
                                     QStringLiteral("Введённые данные не сохранены и будут потеряны."),
                                     QStringLiteral("Отменить изменения"), false, context->window());
    dialog->setDeclineLabel(QStringLiteral("Продолжить редактирование"));
    dialog->openOver(context, [onDiscarded = std::move(onDiscarded)](bool yes) {
        if (yes)
            onDiscarded();
    });
}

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
    auto* dialog = new ConfirmDialog(title, text, confirmLabel, warning, context->window());
    dialog->openOver(context, [onConfirmed = std::move(onConfirmed), onDeclined = std::move(onDeclined)](bool yes) {
        if (yes)
            onConfirmed();
        else if (onDeclined)
            onDeclined();
    });
}

void ConfirmDialog::setNextAnswerForTesting(bool answer)
{
    s_nextAnswer = answer;
}
