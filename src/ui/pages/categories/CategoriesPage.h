#pragma once

#include "models/Category.h"
#include "widgets/ListPage.h"

// "Категории": expense categories, then income ones; add, edit, delete while unused.
class CategoriesPage final : public ListPage
{
    Q_OBJECT

public:
    explicit CategoriesPage(QWidget* parent = nullptr);
    ~CategoriesPage() override;

    void _reload() override;

private:
    void _openNew() override { _open(std::nullopt); }
    void _open(const std::optional<Category>& category);
    void _delete(qint64 id);
    void _show(const QList<Category>& categories);
};
