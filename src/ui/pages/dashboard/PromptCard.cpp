#include "PromptCard.h"

#include "widgets/Buttons.h"
#include "widgets/FlowLayout.h"
#include "widgets/GlyphLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using MakeButton = QPushButton* (*)(const QString&, char16_t, QWidget*);

void addChoice(MakeButton make, PromptCard::Choice choice, FlowLayout* flow)
{
    QPushButton* button = make(choice.text, choice.glyph, flow->parentWidget());
    button->setObjectName(choice.objectName);
    QObject::connect(button, &QPushButton::clicked, button, std::move(choice.onPress));
    flow->addWidget(button);
}
} // namespace

PromptCard::PromptCard(char16_t glyph, const QString& title, const QString& text, Choice first, Choice second,
                       QWidget* parent)
    : Card(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new GlyphLabel(glyph, 28, GlyphLabel::Tone::Primary, this));
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setProperty("textRole", QStringLiteral("sectionTitle"));
    titleLabel->setWordWrap(true);
    header->addWidget(titleLabel, 1);
    layout->addLayout(header);

    auto* textLabel = new QLabel(text, this);
    textLabel->setWordWrap(true);
    textLabel->setProperty("textRole", QStringLiteral("muted"));
    layout->addWidget(textLabel);

    auto* buttons = new QWidget(this);
    auto* flow = new FlowLayout(buttons, 12);
    flow->setContentsMargins(0, 4, 0, 0);
    addChoice(&Buttons::filled, std::move(first), flow);
    addChoice(&Buttons::outlined, std::move(second), flow);
    layout->addWidget(buttons);
}

PromptCard::~PromptCard() = default;
