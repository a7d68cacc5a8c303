#include "ShortcutsPage.h"

#include "shell/KeyboardShortcuts.h"
#include "widgets/Card.h"

#include <QGridLayout>
#include <QLabel>

ShortcutsPage::ShortcutsPage(QWidget* parent) : AppPage(QStringLiteral("Горячие клавиши"), parent)
{
    setObjectName(QStringLiteral("shortcutsPage"));
    setMaxContentWidth(720);
    auto* card = new Card;
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(20, 16, 20, 16);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(12);
    int row = 0;
    for (const KeyboardShortcuts::Entry& entry : KeyboardShortcuts::all()) {
        auto* keys = new QLabel(entry.keys, card);
        keys->setObjectName(QStringLiteral("shortcutKeys"));
        keys->setProperty("textRole", QStringLiteral("amount"));
        auto* what = new QLabel(entry.what, card);
        what->setObjectName(QStringLiteral("shortcutWhat"));
        what->setWordWrap(true);
        grid->addWidget(keys, row, 0, Qt::AlignTop);
        grid->addWidget(what, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    setChildren({card});
}

ShortcutsPage::~ShortcutsPage() = default;
