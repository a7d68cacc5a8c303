#include "CategoryFormPage.h"

#include "async/FutureChain.h"
#include "data/AppDatabase.h"
#include "theme/Icons.h"
#include "widgets/SegmentedButtons.h"
#include "widgets/TextField.h"

#include <QLineEdit>

namespace {
// Segment 0 is expense, segment 1 income.
OperationKind kindOf(int segment)
{
    return segment == 1 ? OperationKind::Income : OperationKind::Expense;
}
} // namespace

CategoryFormPage::CategoryFormPage(const std::optional<Category>& category, OperationKind newKind, QWidget* parent)
    : FormPage(category ? QStringLiteral("Категория") : QStringLiteral("Новая категория"), parent), m_category(category)
{
    setObjectName(QStringLiteral("categoryFormPage"));
    m_kind =
        new SegmentedButtons({{QStringLiteral("kindExpenseButton"), QStringLiteral("Расход"), Icons::arrowDownward},
                              {QStringLiteral("kindIncomeButton"), QStringLiteral("Доход"), Icons::arrowUpward}});
    m_kind->setCurrentIndex((category ? category->kind : newKind) == OperationKind::Income ? 1 : 0);
    addChild(m_kind);
    m_name = addTextField(QStringLiteral("name"), QStringLiteral("Название"));
    addSaveButton();
    if (category)
        m_name->setText(category->name);
    _markFilled();
    setInitialFocus(m_name->edit());
}

CategoryFormPage::~CategoryFormPage() = default;

bool CategoryFormPage::_validate()
{
    return require(m_name, !m_name->text().trimmed().isEmpty(), QStringLiteral("Введите название"));
}

QFuture<void> CategoryFormPage::_write()
{
    const CategoryInput input{m_name->text(), kindOf(m_kind->currentIndex())};
    AppDatabase& db = AppDatabase::instance();
    if (m_category)
        return FutureChain::chain(db.updateCategory(m_category->id, input), [](int) {});
    return FutureChain::chain(db.addCategory(input), [added = m_addedId](qint64 id) { *added = id; });
}
