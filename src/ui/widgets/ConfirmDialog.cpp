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
    _answer(context,
            [context] {
                auto* dialog = new ConfirmDialog(QStringLiteral("Отменить изменения?"),
                                                 QStringLiteral("Введённые данные не сохранены и будут потеряны."),
                                                 QStringLiteral("Отменить изменения"), false, context->window());
                dialog->setDeclineLabel(QStringLiteral("Продолжить редактирование"));
                return dialog;
            },
            std::move(onDiscarded), {});
}

void ConfirmDialog::ask(QWidget* context, const QString& title, const QString& text, const QString& confirmLabel,
                        std::function<void()> onConfirmed, bool warning, std::function<void()> onDeclined)
{
    _answer(
        context, [=] { return new ConfirmDialog(title, text, confirmLabel, warning, context->window()); },
        std::move(onConfirmed), std::move(onDeclined));
}

void ConfirmDialog::_answer(QWidget* context, const std::function<ConfirmDialog*()>& make,
                            std::function<void()> onConfirmed, std::function<void()> onDeclined)
{
    const auto answer = [onConfirmed = std::move(onConfirmed), onDeclined = std::move(onDeclined)](bool yes) {
        if (yes)
            onConfirmed();
        else if (onDeclined)
            onDeclined();
    };
    if (s_nextAnswer) {
        answer(*std::exchange(s_nextAnswer, std::nullopt));
        return;
    }
    make()->openOver(context, answer);
}

void ConfirmDialog::setNextAnswerForTesting(bool answer)
{
    s_nextAnswer = answer;
}
