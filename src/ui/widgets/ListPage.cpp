#include "ListPage.h"

#include "Buttons.h"
#include "Notices.h"
#include "PageStack.h"
#include "RowCard.h"
#include "theme/Icons.h"

#include <QToolButton>

ListPage::ListPage(const QString& title, const QString& addToolTip, QWidget* parent) : AppPage(title, parent)
{
    QToolButton* add = Buttons::icon(Icons::add, addToolTip);
    add->setObjectName(QStringLiteral("addButton"));
    connect(add, &QToolButton::clicked, this, [this] { _openNew(); });
    setAction(add);
    _showLoading();
}

ListPage::~ListPage() = default;

RowCard* ListPage::editableRow(QWidget* leading, const QString& title, const QString& subtitle,
                               const std::function<void()>& onEdit, Removal removal, std::function<void()> onRemove)
{
    auto* card = new RowCard(leading, title, subtitle);
    card->setOnClick(onEdit);
    card->addMenuAction(QStringLiteral("Редактировать"), onEdit);
    if (removal == Removal::Delete)
        card->addDeleteAction(std::move(onRemove));
    else
        card->addMenuAction(QStringLiteral("Отключить"), std::move(onRemove));
    return card;
}

void ListPage::_openForm(AppPage* form)
{
    PageStack::open(this, form, [this](bool saved) {
        if (saved)
            _reload();
    });
}

void ListPage::_showFailure(const QString& failure)
{
    showFailureNotice(this, QString(), failure);
}
