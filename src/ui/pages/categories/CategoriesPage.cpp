#include "CategoriesPage.h"

#include "CategoryFormPage.h"
#include "data/AppDatabase.h"
#include "theme/Icons.h"
#include "widgets/Badge.h"
#include "widgets/RowCard.h"

CategoriesPage::CategoriesPage(QWidget* parent)
    : ListPage(QStringLiteral("Категории"), QStringLiteral("Добавить категорию"), parent)
{
    setObjectName(QStringLiteral("categoriesPage"));
    _reload();
}

CategoriesPage::~CategoriesPage() = default;

void CategoriesPage::_reload()
{
    _showNewest(AppDatabase::instance().getAllCategories(),
                [this](const QList<Category>& categories) { _show(categories); });
}

void CategoriesPage::_show(const QList<Category>& categories)
{
    QList<QWidget*> cards; // an empty list shows nothing at all
    for (const Category& category : categories) {
        const bool income = category.kind == OperationKind::Income;
        auto* badge = new Badge(income ? Icons::arrowUpward : Icons::arrowDownward,
                                income ? Badge::Tone::Income : Badge::Tone::Expense);
        RowCard* card = editableRow(
            badge, category.name, label(category.kind), [this, category] { _open(category); }, Removal::Delete,
            [this, id = category.id] { _delete(id); });
        card->setObjectName(QStringLiteral("categoryCard"));
        cards << card;
    }
    setChildren(cards);
}

void CategoriesPage::_open(const std::optional<Category>& category)
{
    _openForm(new CategoryFormPage(category));
}

void CategoriesPage::_delete(qint64 id)
{
    _runThenReload(AppDatabase::instance().deleteCategory(id));
}
