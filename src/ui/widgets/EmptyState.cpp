#include "EmptyState.h"

#include "GlyphLabel.h"

#include <QLabel>
#include <QVBoxLayout>

EmptyState::EmptyState(char16_t icon, const QString& title, const QString& message, QWidget* parent) : Card(parent)
{
    setObjectName(QStringLiteral("emptyState"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 28, 24, 28);
    layout->setSpacing(10);
    layout->addWidget(new GlyphLabel(icon, 48, GlyphLabel::Tone::Primary, this), 0, Qt::AlignHCenter);
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("emptyStateTitle"));
    titleLabel->setProperty("textRole", QStringLiteral("titleMedium"));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    auto* messageLabel = new QLabel(message, this);
    messageLabel->setObjectName(QStringLiteral("emptyStateMessage"));
    messageLabel->setAlignment(Qt::AlignCenter);
    messageLabel->setWordWrap(true);
    layout->addWidget(titleLabel);
    layout->addWidget(messageLabel);
}

EmptyState::~EmptyState() = default;
