#include "EmptyState.h"

#include "Buttons.h"
#include "GlyphLabel.h"
#include "theme/Icons.h"

#include <QLabel>
#include <QPushButton>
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
    m_message = new QLabel(message, this);
    m_message->setObjectName(QStringLiteral("emptyStateMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    layout->addWidget(titleLabel);
    layout->addWidget(m_message);
}

EmptyState::~EmptyState() = default;

void EmptyState::setMessage(const QString& message)
{
    m_message->setText(message);
}

QPushButton* EmptyState::addAction(const QString& text, std::function<void()> act)
{
    auto* button = Buttons::outlined(text, Icons::search, this);
    button->setObjectName(QStringLiteral("emptyStateAction"));
    connect(button, &QPushButton::clicked, this, std::move(act));
    static_cast<QVBoxLayout*>(layout())->addWidget(button, 0, Qt::AlignHCenter);
    return button;
}
