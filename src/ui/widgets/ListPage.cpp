#include "ListPage.h"

#include "Buttons.h"
#include "LoadingCard.h"
#include "Notices.h"
#include "PageStack.h"
#include "theme/Icons.h"

#include <QToolButton>

ListPage::ListPage(const QString& title, const QString& addToolTip, QWidget* parent) : AppPage(title, parent)
{
    QToolButton* add = Buttons::icon(Icons::add, addToolTip);
    add->setObjectName(QStringLiteral("addButton"));
    connect(add, &QToolButton::clicked, this, [this] { _openNew(); });
    setAction(add);
    setChildren({new LoadingCard});
}

ListPage::~ListPage() = default;

void ListPage::_openForm(AppPage* form)
{
    PageStack::open(this, form, [this](bool saved) {
        if (saved)
            _reload();
    });
}

void ListPage::_showFailure(const QString& failure)
{
    showNotice(this, failure);
}
