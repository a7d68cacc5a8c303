#pragma once

#include "models/Category.h"
#include "widgets/FormPage.h"

#include <memory>
#include <optional>

class SegmentedButtons;
class TextField;

// Adds a category of a kind, or edits one (its kind may change even while operations use it).
class CategoryFormPage final : public FormPage
{
    Q_OBJECT

public:
    // A new category starts with `newKind`.
    explicit CategoryFormPage(const std::optional<Category>& category, OperationKind newKind = OperationKind::Expense,
                              QWidget* parent = nullptr);
    ~CategoryFormPage() override;

    // The new category's identifier, once the form has added one.
    std::optional<qint64> addedId() const { return *m_addedId; }

protected:
    bool _validate() override;
    QFuture<void> _write() override;

private:
    // Written by the save's continuation on the database worker, read once the save is delivered.
    std::shared_ptr<std::optional<qint64>> m_addedId = std::make_shared<std::optional<qint64>>();
    std::optional<Category> m_category;
    SegmentedButtons* m_kind;
    TextField* m_name;
};
