#include "ExamplesCard.h"

#include "theme/Icons.h"
#include "widgets/Buttons.h"
#include "widgets/FlowLayout.h"
#include "widgets/GlyphLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ExamplesCard::ExamplesCard(std::function<void()> onRemove, std::function<void()> onKeep, QWidget* parent) : Card(parent)
{
    setObjectName(QStringLiteral("examplesCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new GlyphLabel(Icons::info, 28, GlyphLabel::Tone::Primary, this));
    auto* title = new QLabel(QStringLiteral("В журнале есть примеры операций"), this);
    title->setObjectName(QStringLiteral("examplesTitle"));
    title->setProperty("textRole", QStringLiteral("sectionTitle"));
    title->setWordWrap(true);
    header->addWidget(title, 1);
    layout->addLayout(header);

    auto* text = new QLabel(QStringLiteral("Они учитываются в налогах и балансе."), this);
    text->setWordWrap(true);
    text->setProperty("textRole", QStringLiteral("muted"));
    layout->addWidget(text);

    auto* buttons = new QWidget(this);
    auto* flow = new FlowLayout(buttons, 12); // the buttons wrap in a narrow window
    flow->setContentsMargins(0, 4, 0, 0);
    QPushButton* remove = Buttons::filled(QStringLiteral("Удалить примеры"), 0, buttons);
    remove->setObjectName(QStringLiteral("removeExamplesButton"));
    QPushButton* keep = Buttons::outlined(QStringLiteral("Оставить"), 0, buttons);
    keep->setObjectName(QStringLiteral("keepExamplesButton"));
    flow->addWidget(remove);
    flow->addWidget(keep);
    connect(remove, &QPushButton::clicked, this, std::move(onRemove));
    connect(keep, &QPushButton::clicked, this, std::move(onKeep));
    layout->addWidget(buttons);
}

ExamplesCard::~ExamplesCard() = default;
