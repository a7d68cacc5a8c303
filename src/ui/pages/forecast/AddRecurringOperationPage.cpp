#include "AddRecurringOperationPage.h"

#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "format/AmountInput.h"
#include "models/RecurringSchedule.h"
#include "theme/Icons.h"
#include "widgets/ComboChoice.h"
#include "widgets/DropDownField.h"
#include "widgets/Notices.h"
#include "widgets/SegmentedButtons.h"
#include "widgets/Switch.h"
#include "widgets/TextField.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

namespace {
// Segment 0 is expense, segment 1 income.
OperationKind kindOf(int segment)
{
    return segment == 1 ? OperationKind::Income : OperationKind::Expense;
}
} // namespace

AddRecurringOperationPage::AddRecurringOperationPage(const std::optional<RecurringOperation>& recurring,
                                                     QWidget* parent)
    : FormPage(recurring ? QStringLiteral("Редактировать шаблон") : QStringLiteral("Новый шаблон"), parent),
      m_recurring(recurring)
{
    setObjectName(QStringLiteral("addRecurringPage"));
    m_kind = recurring ? recurring->kind : OperationKind::Expense;
    // The 29th, 30th and 31st start on the 28th, a day every month has.
    m_day = RecurringSchedule::clampedDay(recurring ? recurring->dayOfMonth : Clock::now().date().day());
    m_active = recurring ? recurring->isActive : true;
    if (recurring) {
        m_projectId = recurring->projectId;
        m_categoryId = recurring->categoryId;
        m_currency = recurring->currencyCode;
    }
    _showLoading();
    _reload();
}

AddRecurringOperationPage::~AddRecurringOperationPage() = default;

QString AddRecurringOperationPage::_formatAmountInput(double amount)
{
    return formatAmountInput(amount);
}

void AddRecurringOperationPage::_reload()
{
    _showNewest(OperationFormData::load(), [this](const OperationFormData& data) { _showForm(data); });
}

void AddRecurringOperationPage::_showForm(const OperationFormData& data)
{
    m_data = data;
    data.fillUnset(m_projectId, m_categoryId, m_currency);

    setChildren({});
    m_kindSwitch =
        new SegmentedButtons({{QStringLiteral("kindExpenseButton"), QStringLiteral("Расход"), Icons::arrowDownward},
                              {QStringLiteral("kindIncomeButton"), QStringLiteral("Доход"), Icons::arrowUpward}});
    m_kindSwitch->setCurrentIndex(m_kind == OperationKind::Income ? 1 : 0);
    connect(m_kindSwitch, &SegmentedButtons::currentChanged, this, [this](int segment) { _setKind(kindOf(segment)); });
    addChild(m_kindSwitch);

    m_amount = addTextField(QStringLiteral("amount"), QStringLiteral("Сумма"));
    m_amount->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    if (m_recurring)
        m_amount->setText(_formatAmountInput(m_recurring->amount));

    const auto dropDown = [this](const QString& name, const QString& label) {
        auto* field = new DropDownField(name, label);
        addChild(field);
        return field;
    };
    m_currencyField = dropDown(QStringLiteral("currency"), QStringLiteral("Валюта"));
    m_projectField = dropDown(QStringLiteral("project"), QStringLiteral("Проект"));
    m_categoryField = dropDown(QStringLiteral("category"), QStringLiteral("Категория"));
    _fillCurrencies();
    _fillProjects();
    _fillCategories();
    connect(m_currencyField->comboBox(), &QComboBox::activated, this,
            [this] { m_currency = m_currencyField->comboBox()->currentData().toString(); });
    connect(m_projectField->comboBox(), &QComboBox::activated, this,
            [this] { m_projectId = m_projectField->comboBox()->currentData().toLongLong(); });
    connect(m_categoryField->comboBox(), &QComboBox::activated, this,
            [this] { m_categoryId = m_categoryField->comboBox()->currentData().toLongLong(); });

    _addDayField();
    m_activeSwitch = new Switch(QStringLiteral("Активный шаблон"));
    m_activeSwitch->setObjectName(QStringLiteral("activeSwitch"));
    m_activeSwitch->setChecked(m_active);
    connect(m_activeSwitch, &Switch::toggled, this, [this](bool on) { m_active = on; });
    addChild(m_activeSwitch);

    m_description = addDescriptionField(m_recurring ? m_recurring->description.value_or(QString()) : QString());
    addSaveButton();
    m_amount->edit()->setFocus();
}

void AddRecurringOperationPage::_addDayField()
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(4);
    m_dayLabel = new QLabel(box);
    m_dayLabel->setObjectName(QStringLiteral("dayLabel"));
    m_daySlider = new QSlider(Qt::Horizontal, box);
    m_daySlider->setObjectName(QStringLiteral("daySlider"));
    m_daySlider->setRange(RecurringSchedule::firstDay, RecurringSchedule::lastDay);
    m_daySlider->setSingleStep(1);
    m_daySlider->setPageStep(7);
    m_daySlider->setTickPosition(QSlider::TicksBelow);
    m_daySlider->setTickInterval(1);
    m_daySlider->setAccessibleName(QStringLiteral("День месяца"));
    const auto show = [this](int day) {
        m_day = day;
        m_dayLabel->setText(QStringLiteral("День месяца: ") + QString::number(day));
        m_daySlider->setToolTip(QString::number(day));
    };
    connect(m_daySlider, &QSlider::valueChanged, this, show);
    m_daySlider->setValue(m_day);
    show(m_day);
    layout->addWidget(m_dayLabel);
    layout->addWidget(m_daySlider);
    addChild(box);
}

void AddRecurringOperationPage::_fillProjects()
{
    QComboBox* combo = m_projectField->comboBox();
    combo->setPlaceholderText(QStringLiteral("Не выбран"));
    for (const Project& project : m_data.projects)
        combo->addItem(project.name, project.id);
    if (m_recurring)
        ComboChoice::keepSwitchedOff(combo, m_recurring->projectName, m_recurring->projectId);
    ComboChoice::select(combo, m_projectId ? QVariant(*m_projectId) : QVariant());
}

void AddRecurringOperationPage::_fillCategories()
{
    // Only the current kind's categories; one of the other kind shows as no choice.
    QComboBox* combo = m_categoryField->comboBox();
    combo->clear();
    combo->setPlaceholderText(QStringLiteral("Не выбрана"));
    for (const Category& category : m_data.categories(m_kind))
        combo->addItem(category.name, category.id);
    ComboChoice::select(combo, m_categoryId ? QVariant(*m_categoryId) : QVariant());
}

void AddRecurringOperationPage::_fillCurrencies()
{
    QComboBox* combo = m_currencyField->comboBox();
    for (const Currency& currency : m_data.currencies)
        combo->addItem(currency.code + QStringLiteral(" · ") + currency.symbol, currency.code);
    if (m_recurring && m_recurring->currencyCode == m_currency) {
        ComboChoice::keepSwitchedOff(combo, m_currency + QStringLiteral(" · ") + m_recurring->currencySymbol,
                                     m_currency);
    }
    ComboChoice::select(combo, m_currency);
}

void AddRecurringOperationPage::_setKind(OperationKind kind)
{
    m_kind = kind;
    const QList<Category>& categories = m_data.categories(kind);
    m_categoryId = categories.isEmpty() ? std::nullopt : std::optional(categories.first().id);
    _fillCategories();
}

bool AddRecurringOperationPage::_validate()
{
    const std::optional<double> amount = parseAmountInput(m_amount->text());
    const bool project = m_projectField->comboBox()->currentIndex() >= 0;
    const bool category = m_categoryField->comboBox()->currentIndex() >= 0;
    m_projectField->setError(project ? QString() : QStringLiteral("Выберите проект"));
    m_categoryField->setError(category ? QString() : QStringLiteral("Выберите категорию"));
    return require(m_amount, amount && *amount > 0, QStringLiteral("Введите положительную сумму")) & project & category;
}

void AddRecurringOperationPage::_saveValidated()
{
    if (!m_projectId || !m_categoryId || m_currency.isEmpty()) {
        showNotice(this, QStringLiteral("Заполните справочники перед сохранением"));
        return;
    }
    _writeAndClose(_write());
}

NewRecurringOperationData AddRecurringOperationPage::_data() const
{
    NewRecurringOperationData data;
    data.kind = m_kind;
    data.amount = parseAmountInput(m_amount->text()).value_or(0);
    data.dayOfMonth = m_day;
    data.projectId = m_projectId.value_or(0);
    data.categoryId = m_categoryId.value_or(0);
    data.currencyCode = m_currency;
    data.isActive = m_active;
    data.description = m_description->text();
    return data;
}

QFuture<void> AddRecurringOperationPage::_write()
{
    AppDatabase& db = AppDatabase::instance();
    if (m_recurring)
        return db.updateRecurringOperation(m_recurring->id, _data()).then([](int) {});
    return db.addRecurringOperation(_data()).then([](qint64) {});
}
