#include "OperationEditorPage.h"

#include "async/Deliver.h"
#include "async/JoinFutures.h"
#include "data/AppDatabase.h"
#include "format/AmountInput.h"
#include "models/OperationRules.h"
#include "pages/categories/CategoryFormPage.h"
#include "pages/projects/ProjectFormPage.h"
#include "theme/Icons.h"
#include "widgets/ComboChoice.h"
#include "widgets/DropDownField.h"
#include "widgets/Notices.h"
#include "widgets/PageStack.h"
#include "widgets/SegmentedButtons.h"
#include "widgets/TextField.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>

namespace {
// Segment 0 is expense, segment 1 income.
OperationKind kindOf(int segment)
{
    return segment == 1 ? OperationKind::Income : OperationKind::Expense;
}

// Marks the last entry of the project and category lists, which creates one.
constexpr int newEntryRole = Qt::UserRole + 1;

void addNewEntry(QComboBox* combo, const QString& text)
{
    // No separator before it: the styled list draws one as an empty row, which reads as a blank
    // choice. The "…" tells the entry from the names.
    combo->addItem(text);
    combo->setItemData(combo->count() - 1, true, newEntryRole);
}

bool isNewEntry(const QComboBox* combo, int index)
{
    return combo->itemData(index, newEntryRole).toBool();
}
} // namespace

OperationEditorPage::OperationEditorPage(const QString& title, OperationKind kind, std::optional<Edited> edited,
                                         QWidget* parent)
    : FormPage(title, parent), m_edited(std::move(edited)), m_kind(kind)
{
    if (m_edited) {
        m_projectId = m_edited->projectId;
        m_categoryId = m_edited->categoryId;
        m_currency = m_edited->currencyCode;
    }
}

OperationEditorPage::~OperationEditorPage() = default;

void OperationEditorPage::_reload()
{
    _showNewest(OperationFormData::load(_edited()), [this](const OperationFormData& data) {
        m_data = data;
        data.fillUnset(m_kind, m_projectId, m_categoryId, m_currency);
        setChildren({});
        _addFields();
        addSaveButton();
        m_amount->edit()->setFocus();
    });
}

void OperationEditorPage::_addKindAndAmount(std::optional<double> amount)
{
    m_kindSwitch =
        new SegmentedButtons({{QStringLiteral("kindExpenseButton"), QStringLiteral("Расход"), Icons::arrowDownward},
                              {QStringLiteral("kindIncomeButton"), QStringLiteral("Доход"), Icons::arrowUpward}});
    m_kindSwitch->setCurrentIndex(m_kind == OperationKind::Income ? 1 : 0);
    connect(m_kindSwitch, &SegmentedButtons::currentChanged, this, [this](int segment) { _setKind(kindOf(segment)); });
    addChild(m_kindSwitch);

    m_amount = addTextField(QStringLiteral("amount"), QStringLiteral("Сумма"));
    m_amount->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    if (amount)
        m_amount->setText(formatAmountInput(*amount));
}

void OperationEditorPage::_addCurrencyField()
{
    m_currencyField = new DropDownField(QStringLiteral("currency"), QStringLiteral("Валюта"));
    addChild(m_currencyField);
    QComboBox* combo = m_currencyField->comboBox();
    for (const Currency& currency : m_data.currencies)
        combo->addItem(currency.code + QStringLiteral(" · ") + currency.symbol, currency.code);
    const QString symbol = m_edited && m_edited->currencyCode == m_currency ? m_edited->currencySymbol
                           : m_currency == m_data.base.code                 ? m_data.base.symbol
                                                                            : QString();
    ComboChoice::keepSwitchedOff(combo, m_currency + QStringLiteral(" · ") + symbol, m_currency);
    ComboChoice::select(combo, m_currency);
    connect(combo, &QComboBox::activated, this, [this, combo] {
        m_currency = combo->currentData().toString();
        _currencyChanged();
    });
}

void OperationEditorPage::_addProjectAndCategory()
{
    m_projectField = new DropDownField(QStringLiteral("project"), QStringLiteral("Проект"));
    addChild(m_projectField);
    QComboBox* projects = m_projectField->comboBox();
    projects->setPlaceholderText(QStringLiteral("Не выбран"));
    _fillProjects();
    connect(projects, &QComboBox::activated, this, [this, projects](int index) {
        if (!isNewEntry(projects, index)) {
            m_projectId = projects->currentData().toLongLong();
            return;
        }
        ComboChoice::select(projects, m_projectId ? QVariant(*m_projectId) : QVariant()); // until one is added
        _addProject();
    });

    m_categoryField = new DropDownField(QStringLiteral("category"), QStringLiteral("Категория"));
    addChild(m_categoryField);
    _fillCategories();
    QComboBox* categories = m_categoryField->comboBox();
    connect(categories, &QComboBox::activated, this, [this, categories](int index) {
        if (!isNewEntry(categories, index)) {
            m_categoryId = categories->currentData().toLongLong();
            return;
        }
        ComboChoice::select(categories, m_categoryId ? QVariant(*m_categoryId) : QVariant());
        _addCategory();
    });
}

void OperationEditorPage::_fillProjects()
{
    QComboBox* combo = m_projectField->comboBox();
    combo->clear();
    for (const Project& project : m_data.projects)
        combo->addItem(project.name, project.id);
    if (m_edited)
        ComboChoice::keepSwitchedOff(combo, m_edited->projectName, m_edited->projectId);
    addNewEntry(combo, QStringLiteral("Новый проект…"));
    ComboChoice::select(combo, m_projectId ? QVariant(*m_projectId) : QVariant());
}

void OperationEditorPage::_addProject()
{
    // The form opens over the editor, whose input stays as it is; a project added is chosen.
    auto* form = new ProjectFormPage(std::nullopt);
    const QPointer<ProjectFormPage> added = form;
    PageStack::open(this, form, [this, added](bool saved) {
        if (!saved || !added || !added->addedId())
            return;
        const qint64 id = *added->addedId();
        deliver(
            this, AppDatabase::instance().getProjects(),
            [this, id](const QList<Project>& projects) {
                m_data.projects = projects;
                m_projectId = id;
                _fillProjects();
                m_projectField->setError(QString());
            },
            [this](const QString& failure) {
                showFailureNotice(this, QStringLiteral("Не удалось обновить список проектов: "), failure);
            });
    });
}

void OperationEditorPage::_addCategory()
{
    auto* form = new CategoryFormPage(std::nullopt, m_kind);
    const QPointer<CategoryFormPage> added = form;
    PageStack::open(this, form, [this, added](bool saved) {
        if (!saved || !added || !added->addedId())
            return;
        const qint64 id = *added->addedId();
        AppDatabase& db = AppDatabase::instance();
        deliver(
            this, joinFutures(db.getCategories(OperationKind::Income), db.getCategories(OperationKind::Expense)),
            [this, id](const std::tuple<QList<Category>, QList<Category>>& lists) {
                std::tie(m_data.incomeCategories, m_data.expenseCategories) = lists;
                // Chosen when of the editor's kind; one of the other kind waits in its list.
                const QList<Category>& own = m_data.categories(m_kind);
                if (std::any_of(own.cbegin(), own.cend(), [id](const Category& c) { return c.id == id; }))
                    m_categoryId = id;
                _fillCategories();
                m_categoryField->setError(QString());
            },
            [this](const QString& failure) {
                showFailureNotice(this, QStringLiteral("Не удалось обновить список категорий: "), failure);
            });
    });
}

void OperationEditorPage::_fillCategories()
{
    // Only the current kind's categories; one of the other kind shows as no choice.
    QComboBox* combo = m_categoryField->comboBox();
    combo->clear();
    combo->setPlaceholderText(QStringLiteral("Не выбрана"));
    for (const Category& category : m_data.categories(m_kind))
        combo->addItem(category.name, category.id);
    addNewEntry(combo, QStringLiteral("Новая категория…"));
    ComboChoice::select(combo, m_categoryId ? QVariant(*m_categoryId) : QVariant());
}

void OperationEditorPage::_setKind(OperationKind kind)
{
    m_kind = kind;
    const QList<Category>& categories = m_data.categories(kind);
    m_categoryId = categories.isEmpty() ? std::nullopt : std::optional(categories.first().id);
    _fillCategories();
    _kindChanged();
}

double OperationEditorPage::amount() const
{
    return parseAmountInput(m_amount->text()).value_or(0);
}

bool OperationEditorPage::_validate()
{
    const std::optional<QString> amount = OperationRules::typedAmountProblem(m_amount->text());
    const bool project = m_projectField->comboBox()->currentIndex() >= 0;
    const bool category = m_categoryField->comboBox()->currentIndex() >= 0;
    m_projectField->setError(project ? QString() : QStringLiteral("Выберите проект"));
    m_categoryField->setError(category ? QString() : QStringLiteral("Выберите категорию"));
    // The same range as the data layer and the import (OperationRules).
    return require(m_amount, !amount, amount.value_or(QString())) & project & category & _validateOwn();
}

void OperationEditorPage::_saveValidated()
{
    if (!m_projectId || !m_categoryId || m_currency.isEmpty()) {
        showNotice(this, QStringLiteral("Заполните справочники перед сохранением"));
        return;
    }
    _saveComplete();
}

void OperationEditorPage::_saveComplete()
{
    _writeAndClose(_write());
}
