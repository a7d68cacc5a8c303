#pragma once

#include "models/Category.h"
#include "widgets/FormPage.h"

#include <optional>

class SegmentedButtons;
class TextField;

// Adds a category of a kind, or edits one (its kind may change even while operations use it).
class CategoryFormPage final : public FormPage
{
    Q_OBJECT

public:
    explicit CategoryFormPage(const std::optional<Category>& category, QWidget* parent = nullptr);
    ~CategoryFormPage() override;

protected:
    bool _validate() override;
    QFuture<void> _write() override;

private:
    std::optional<Category> m_category;
    SegmentedButtons* m_kind;
    TextField* m_name;
};
