#include "AddOperationPage.h"

#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "format/AmountInput.h"
#include "format/AppFormat.h"
#include "theme/IconFont.h"
#include "theme/Icons.h"
#include "widgets/Buttons.h"
#include "widgets/ComboChoice.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DatePickerDialog.h"
#include "widgets/DropDownField.h"
#include "widgets/Notices.h"
#include "widgets/SegmentedButtons.h"
#include "widgets/TextField.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QDate firstPickableDay(2020, 1, 1);
const QDate lastPickableDay(2035, 1, 1);

// Segment 0 is expense, segment 1 income.
OperationKind kindOf(int segment)
{
    return segment == 1 ? OperationKind::Income : OperationKind::Expense;
}
} // namespace

AddOperationPage::AddOperationPage(const std::optional<Operation>& operation, std::optional<OperationKind> initialKind,
                                   QWidget* parent)
    : FormPage(operation ? QStringLiteral("Редактировать операцию") : QStringLiteral("Новая операция"), parent),
      m_operation(operation)
{
    setObjectName(QStringLiteral("addOperationPage"));
    m_kind = operation ? operation->kind : initialKind.value_or(OperationKind::Expense);
    m_date = operation ? operation->operationDate : Clock::now().date();
    if (operation) {
        m_projectId = operation->projectId;
        m_categoryId = operation->categoryId;
        m_currency = operation->currencyCode;
        m_accountId = operation->accountId;
        m_payer = operation->payerType;
    }
    _showLoading();
    _reload();
}

AddOperationPage::~AddOperationPage() = default;

QString AddOperationPage::_formatAmountInput(double amount)
{
    return formatAmountInput(amount);
}

void AddOperationPage::_reload()
{
    _showNewest(OperationFormData::load(), [this](const OperationFormData& data) { _showForm(data); });
}

void AddOperationPage::_showForm(const OperationFormData& data)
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
    if (m_operation)
        m_amount->setText(_formatAmountInput(m_operation->amount));

    const auto dropDown = [this](const QString& name, const QString& label) {
        auto* field = new DropDownField(name, label);
        addChild(field);
        return field;
    };
    m_accountField = dropDown(QStringLiteral("account"), QStringLiteral("Счёт"));
    m_currencyField = dropDown(QStringLiteral("currency"), QStringLiteral("Валюта"));
    m_projectField = dropDown(QStringLiteral("project"), QStringLiteral("Проект"));
    m_categoryField = dropDown(QStringLiteral("category"), QStringLiteral("Категория"));
    m_payerField = dropDown(QStringLiteral("payer"), QStringLiteral("Плательщик для НПД"));
    _fillCurrencies();
    _fillAccounts();
    _fillProjects();
    _fillCategories();

    QComboBox* payer = m_payerField->comboBox();
    payer->setPlaceholderText(QStringLiteral("Не указан"));
    payer->addItem(label(PayerType::Individual), int(PayerType::Individual));
    payer->addItem(label(PayerType::LegalEntity), int(PayerType::LegalEntity));
    ComboChoice::select(payer, m_payer ? QVariant(int(*m_payer)) : QVariant());
    m_payerField->setVisible(m_kind == OperationKind::Income);

    connect(m_accountField->comboBox(), &QComboBox::activated, this, [this] { _onAccountChosen(); });
    connect(m_currencyField->comboBox(), &QComboBox::activated, this,
            [this] { m_currency = m_currencyField->comboBox()->currentData().toString(); });
    connect(m_projectField->comboBox(), &QComboBox::activated, this,
            [this] { m_projectId = m_projectField->comboBox()->currentData().toLongLong(); });
    connect(m_categoryField->comboBox(), &QComboBox::activated, this,
            [this] { m_categoryId = m_categoryField->comboBox()->currentData().toLongLong(); });
    connect(payer, &QComboBox::activated, this,
            [this, payer] { m_payer = static_cast<PayerType>(payer->currentData().toInt()); });

    m_dateButton = Buttons::outlined(QString(), Icons::calendarToday);
    m_dateButton->setObjectName(QStringLiteral("dateButton"));
    connect(m_dateButton, &QPushButton::clicked, this, &AddOperationPage::_pickDate);
    addChild(m_dateButton);
    _showDate();

    m_description = addDescriptionField(m_operation ? m_operation->description.value_or(QString()) : QString());
    addSaveButton();
    m_amount->edit()->setFocus();
}

void AddOperationPage::_fillProjects()
{
    QComboBox* combo = m_projectField->comboBox();
    combo->setPlaceholderText(QStringLiteral("Не выбран"));
    for (const Project& project : m_data.projects)
        combo->addItem(project.name, project.id);
    if (m_operation)
        ComboChoice::keepSwitchedOff(combo, m_operation->projectName, m_operation->projectId);
    ComboChoice::select(combo, m_projectId ? QVariant(*m_projectId) : QVariant());
}

void AddOperationPage::_fillCategories()
{
    // Only the current kind's categories; one of the other kind shows as no choice.
    QComboBox* combo = m_categoryField->comboBox();
    combo->clear();
    combo->setPlaceholderText(QStringLiteral("Не выбрана"));
    for (const Category& category : m_data.categories(m_kind))
        combo->addItem(category.name, category.id);
    ComboChoice::select(combo, m_categoryId ? QVariant(*m_categoryId) : QVariant());
}

void AddOperationPage::_fillAccounts()
{
    QComboBox* combo = m_accountField->comboBox();
    combo->addItem(QStringLiteral("Без счёта"));
    for (const Account& account : m_data.accounts)
        combo->addItem(account.name + QStringLiteral(" (") + account.currencyCode + QLatin1Char(')'), account.id);
    if (m_operation && m_operation->accountId)
        ComboChoice::keepSwitchedOff(combo, m_operation->accountName.value_or(QString()), *m_operation->accountId);
    combo->setCurrentIndex(m_accountId ? combo->findData(*m_accountId) : 0);
    m_currencyField->comboBox()->setEnabled(!m_accountId);
}

void AddOperationPage::_fillCurrencies()
{
    QComboBox* combo = m_currencyField->comboBox();
    for (const Currency& currency : m_data.currencies)
        combo->addItem(currency.code + QStringLiteral(" · ") + currency.symbol, currency.code);
    const QString symbol = m_operation && m_operation->currencyCode == m_currency ? m_operation->currencySymbol
                           : m_currency == m_data.base.code                       ? m_data.base.symbol
                                                                                  : QString();
    if (combo->findData(m_currency) < 0)
        ComboChoice::keepSwitchedOff(combo, m_currency + QStringLiteral(" · ") + symbol, m_currency);
    ComboChoice::select(combo, m_currency);
}

void AddOperationPage::_onAccountChosen()
{
    QComboBox* combo = m_accountField->comboBox();
    QComboBox* currency = m_currencyField->comboBox();
    const QVariant id = combo->currentData();
    if (!id.isValid()) { // "Без счёта": the currency stays as it was, free to change
        m_accountId.reset();
        currency->setEnabled(true);
        return;
    }
    m_accountId = id.toLongLong();
    for (const Account& account : m_data.accounts) {
        if (account.id == *m_accountId) {
            m_currency = account.currencyCode;
            if (currency->findData(m_currency) < 0)
                currency->addItem(m_currency + QStringLiteral(" · ") + account.currencySymbol, m_currency);
            ComboChoice::select(currency, m_currency);
        }
    }
    currency->setEnabled(false); // an account's operations are in its currency
}

void AddOperationPage::_setKind(OperationKind kind)
{
    m_kind = kind;
    const QList<Category>& categories = m_data.categories(kind);
    m_categoryId = categories.isEmpty() ? std::nullopt : std::optional(categories.first().id);
    _fillCategories();
    m_payerField->setVisible(kind == OperationKind::Income); // a chosen payer stays for a return
}

void AddOperationPage::_pickDate()
{
    DatePickerDialog::pick(this, firstPickableDay, lastPickableDay, m_date, [this](QDate date) {
        m_date = date;
        _showDate();
    });
}

void AddOperationPage::_showDate()
{
    m_dateButton->setText(QStringLiteral("Дата: ") + m_date.toString(QStringLiteral("dd.MM.yyyy")));
}

bool AddOperationPage::_validate()
{
    const std::optional<double> amount = parseAmountInput(m_amount->text());
    const bool project = m_projectField->comboBox()->currentIndex() >= 0;
    const bool category = m_categoryField->comboBox()->currentIndex() >= 0;
    m_projectField->setError(project ? QString() : QStringLiteral("Выберите проект"));
    m_categoryField->setError(category ? QString() : QStringLiteral("Выберите категорию"));
    return require(m_amount, amount && *amount > 0, QStringLiteral("Введите положительную сумму")) & project & category;
}

NewOperationData AddOperationPage::_data() const
{
    NewOperationData data;
    data.kind = m_kind;
    data.amount = parseAmountInput(m_amount->text()).value_or(0);
    data.date = m_date;
    data.projectId = m_projectId.value_or(0);
    data.categoryId = m_categoryId.value_or(0);
    data.currencyCode = m_currency;
    data.accountId = m_accountId;
    data.payerType = m_payer;
    data.description = m_description->text();
    return data;
}

void AddOperationPage::_saveValidated()
{
    if (!m_projectId || !m_categoryId || m_currency.isEmpty()) {
        showNotice(this, QStringLiteral("Заполните справочники перед сохранением"));
        return;
    }
    const NewOperationData data = _data();
    if (data.kind == OperationKind::Income)
        _checkLimitThenWrite(data);
    else
        _writeAndClose(_write());
}

QFuture<void> AddOperationPage::_write()
{
    AppDatabase& db = AppDatabase::instance();
    if (m_operation)
        return db.updateOperation(m_operation->id, _data()).then([](int) {});
    return db.addOperation(_data()).then([](qint64) {});
}

void AddOperationPage::_checkLimitThenWrite(const NewOperationData& data)
{
    _setSaving(true);
    AppDatabase& db = AppDatabase::instance();
    const QFuture<TaxReport> report = db.getTaxReport(data.date.year());
    const QFuture<double> added = db.convertToBase(data.currencyCode, data.amount);
    // The stored amount is already in the year's income only when it is an income of that year.
    const bool storedCounts = m_operation && m_operation->kind == OperationKind::Income &&
                              m_operation->operationDate.year() == data.date.year();
    // Zero goes through the worker too: the continuation below then runs there, after the
    // report and the conversions, and never waits on the interface thread.
    QFuture<double> stored = storedCounts ? db.convertToBase(m_operation->currencyCode, m_operation->amount)
                                          : db.convertToBase(data.currencyCode, 0.0);
    const QFuture<std::optional<TaxReport>> exceeded =
        stored.then([report, added](double storedAmount) -> std::optional<TaxReport> {
            const TaxReport year = report.result();
            const bool over = year.limit > 0 && year.income + added.result() - storedAmount > year.limit;
            if (!over)
                return std::nullopt;
            return year;
        });
    deliver(
        this, exceeded,
        [this](const std::optional<TaxReport>& year) {
            if (!year) {
                _writeAndClose(_write());
                return;
            }
            _setSaving(false);
            const QString text =
                QStringLiteral("Эта операция превысит годовой лимит доходов вашего налогового режима (%1).\n\n"
                               "Дальнейшие доходы могут облагаться по повышенной ставке подоходного налога (13% "
                               "НДФЛ). Вы хотите сохранить операцию?")
                    .arg(formatMoney(year->currencySymbol, year->limit));
            ConfirmDialog::ask(
                this, QStringLiteral("Превышение лимита!"), text, QStringLiteral("Сохранить"),
                [this] { _writeAndClose(_write()); }, true);
        },
        [this](const QString& failure) {
            _setSaving(false);
            showFailureNotice(this, _failurePrefix(), failure);
        });
}
