#include "AddRecurringOperationPage.h"

#include "async/FutureChain.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "models/RecurringSchedule.h"
#include "widgets/Switch.h"
#include "widgets/TextField.h"

#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace {
std::optional<OperationEditorPage::Edited> editedOf(const std::optional<RecurringOperation>& recurring)
{
    if (!recurring)
        return std::nullopt;
    return OperationEditorPage::Edited{recurring->projectId, recurring->projectName, recurring->categoryId,
                                       recurring->currencyCode, recurring->currencySymbol};
}
} // namespace

AddRecurringOperationPage::AddRecurringOperationPage(const std::optional<RecurringOperation>& recurring,
                                                     QWidget* parent)
    : OperationEditorPage(recurring ? QStringLiteral("Редактировать шаблон") : QStringLiteral("Новый шаблон"),
                          recurring ? recurring->kind : OperationKind::Expense, editedOf(recurring), parent),
      m_recurring(recurring)
{
    setObjectName(QStringLiteral("addRecurringPage"));
    // The 29th, 30th and 31st start on the 28th, a day every month has.
    m_day = RecurringSchedule::clampedDay(recurring ? recurring->dayOfMonth : Clock::now().date().day());
    m_active = recurring ? recurring->isActive : true;
    _showLoading();
    _reload();
}

AddRecurringOperationPage::~AddRecurringOperationPage() = default;

void AddRecurringOperationPage::_addFields()
{
    _addKindAndAmount(m_recurring ? std::optional(m_recurring->amount) : std::nullopt);
    _addCurrencyField();
    _addProjectAndCategory();
    _addDayField();
    m_activeSwitch = new Switch(QStringLiteral("Активный шаблон"));
    m_activeSwitch->setObjectName(QStringLiteral("activeSwitch"));
    m_activeSwitch->setChecked(m_active);
    connect(m_activeSwitch, &Switch::toggled, this, [this](bool on) { m_active = on; });
    addChild(m_activeSwitch);
    m_description = addDescriptionField(m_recurring ? m_recurring->description.value_or(QString()) : QString());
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

NewRecurringOperationData AddRecurringOperationPage::_data() const
{
    NewRecurringOperationData data;
    data.kind = kind();
    data.amount = amount();
    data.dayOfMonth = m_day;
    data.projectId = projectId();
    data.categoryId = categoryId();
    data.currencyCode = currency();
    data.isActive = m_active;
    data.description = m_description->text();
    return data;
}

QFuture<void> AddRecurringOperationPage::_write()
{
    AppDatabase& db = AppDatabase::instance();
    if (m_recurring)
        return FutureChain::chain(db.updateRecurringOperation(m_recurring->id, _data()), [](int) {});
    return FutureChain::chain(db.addRecurringOperation(_data()), [](qint64) {});
}
