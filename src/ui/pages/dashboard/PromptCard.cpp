#include "PromptCard.h"

#include "widgets/Buttons.h"
#include "widgets/FlowLayout.h"
#include "widgets/GlyphLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
PromptCard::Choice filled(PromptCard::Choice choice)
{
    choice.filled = true;
    return choice;
}

void addChoice(PromptCard::Choice choice, FlowLayout* flow)
{
    QPushButton* button =
        (choice.filled ? &Buttons::filled : &Buttons::outlined)(choice.text, choice.glyph, flow->parentWidget());
    button->setObjectName(choice.objectName);
    QObject::connect(button, &QPushButton::clicked, button, std::move(choice.onPress));
    flow->addWidget(button);
}
} // namespace

PromptCard::PromptCard(char16_t glyph, const QString& title, const QString& text, Choice first, Choice second,
                       QWidget* parent)
    : PromptCard(glyph, title, text, {filled(std::move(first)), std::move(second)}, parent)
{}

PromptCard::PromptCard(char16_t glyph, const QString& title, const QString& text, QList<Choice> choices,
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
    for (Choice& choice : choices)
        addChoice(std::move(choice), flow);
    layout->addWidget(buttons);
}

PromptCard::~PromptCard() = default;
