#include "ErrorCard.h"

#include "Buttons.h"
#include "ClampedLabel.h"
#include "GlyphLabel.h"
#include "theme/Icons.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ErrorCard::ErrorCard(const QString& title, const QString& message, std::function<void()> onRetry, QWidget* parent)
    : Card(parent)
{
    setObjectName(QStringLiteral("errorCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);
    layout->addWidget(new GlyphLabel(Icons::error, 32, GlyphLabel::Tone::Error, this));
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setProperty("textRole", QStringLiteral("titleMedium"));
    titleLabel->setWordWrap(true);
    layout->addWidget(titleLabel);
    m_message = new ClampedLabel(message, 4, this);
    m_message->setObjectName(QStringLiteral("errorMessage"));
    layout->addWidget(m_message);
    auto* retry = Buttons::outlined(QStringLiteral("Повторить"), Icons::refresh, this);
    retry->setObjectName(QStringLiteral("retryButton"));
    connect(retry, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] { onRetry(); });
    layout->addWidget(retry, 0, Qt::AlignLeft);
    layout->addStretch(1);
}

ErrorCard::~ErrorCard() = default;
