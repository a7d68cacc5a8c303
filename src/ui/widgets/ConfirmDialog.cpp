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
    QPushButton* cancel = addRejectButton(QStringLiteral("Отмена"));
    QPushButton* confirm = addAcceptButton(confirmLabel);
    confirm->setObjectName(QStringLiteral("confirmButton"));
    cancel->setDefault(true); // Enter does not delete by accident
    cancel->setFocus();
}

ConfirmDialog::~ConfirmDialog() = default;

QString ConfirmDialog::text() const
{
    return m_text->text();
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
