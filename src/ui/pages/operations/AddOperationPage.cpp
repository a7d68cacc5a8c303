#include "AddOperationPage.h"

#include "async/AppError.h"
#include "async/FutureChain.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "format/AmountInput.h"
#include "format/AppFormat.h"
#include "models/OperationRules.h"
#include "tax/UsnEnd.h"
#include "theme/Icons.h"
#include "widgets/Buttons.h"
#include "widgets/ComboChoice.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DatePickerDialog.h"
#include "widgets/DropDownField.h"
#include "widgets/Notices.h"
#include "widgets/TextField.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QDate firstPickableDay(2020, 1, 1);
const QDate lastPickableDay(2035, 1, 1);

std::optional<OperationEditorPage::Edited> editedOf(const std::optional<Operation>& operation)
{
    if (!operation)
        return std::nullopt;
    return OperationEditorPage::Edited{operation->projectId, operation->projectName, operation->categoryId,
                                       operation->currencyCode, operation->currencySymbol};
}
} // namespace

AddOperationPage::AddOperationPage(const std::optional<Operation>& operation, std::optional<OperationKind> initialKind,
                                   QWidget* parent)
    : AddOperationPage(operation, initialKind, operation.has_value(), parent)
{}

AddOperationPage* AddOperationPage::duplicateOf(const Operation& operation)
{
    return new AddOperationPage(operation, std::nullopt, false, nullptr);
}

AddOperationPage::AddOperationPage(const std::optional<Operation>& operation, std::optional<OperationKind> initialKind,
                                   bool editing, QWidget* parent)
    : OperationEditorPage(editing ? QStringLiteral("Редактировать операцию") : QStringLiteral("Новая операция"),
                          operation ? operation->kind : initialKind.value_or(OperationKind::Expense),
                          editedOf(operation), parent),
      m_operation(operation), m_editing(editing)
{
    setObjectName(QStringLiteral("addOperationPage"));
    // A copy of another operation is dated today: it is a new one, made like that one.
    m_date = editing ? operation->operationDate : Clock::now().date();
    if (operation) {
        m_accountId = operation->accountId;
        m_payer = operation->payerType;
    }
    _showLoading();
    _reload();
}

AddOperationPage::~AddOperationPage() = default;

void AddOperationPage::_addFields()
{
    _addKindAndAmount(m_operation ? std::optional(m_operation->amount) : std::nullopt);
    m_accountField = new DropDownField(QStringLiteral("account"), QStringLiteral("Счёт"));
    addChild(m_accountField);
    _addCurrencyField();
    // Taxes count an income in another currency at the rate of its day (НК РФ ст. 346.18 п. 5).
    m_rate = addTextField(QStringLiteral("rubRate"), QString());
    m_rate->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _showRate();
    _fillAccounts();
    _addProjectAndCategory();

    m_payerField = new DropDownField(QStringLiteral("payer"), QStringLiteral("Плательщик для НПД"));
    addChild(m_payerField);
    QComboBox* payer = m_payerField->comboBox();
    payer->setPlaceholderText(QStringLiteral("Не указан"));
    payer->addItem(label(PayerType::Individual), int(PayerType::Individual));
    payer->addItem(label(PayerType::LegalEntity), int(PayerType::LegalEntity));
    ComboChoice::select(payer, m_payer ? QVariant(int(*m_payer)) : QVariant());
    m_payerField->setVisible(kind() == OperationKind::Income);
    connect(m_accountField->comboBox(), &QComboBox::activated, this, [this] { _onAccountChosen(); });
    connect(payer, &QComboBox::activated, this,
            [this, payer] { m_payer = static_cast<PayerType>(payer->currentData().toInt()); });

    m_dateButton = dayButton(QStringLiteral("dateButton"), Icons::calendarToday, [this] { _pickDate(); });
    addChild(m_dateButton);
    _showDate();

    // The primary document's number, for the book's column 2 (a copy is a new operation: none).
    m_document = addTextField(QStringLiteral("document"), QStringLiteral("Документ"));
    m_document->edit()->setPlaceholderText(QStringLiteral("Номер платёжного документа или акта, необязательно"));
    m_document->edit()->setMaxLength(OperationRules::documentNumberLimit);
    if (m_editing)
        m_document->setText(data().storedDocument);

    m_description = addDescriptionField(m_operation ? m_operation->description.value_or(QString()) : QString());
}

void AddOperationPage::_fillAccounts()
{
    QComboBox* combo = m_accountField->comboBox();
    combo->addItem(QStringLiteral("Без счёта"));
    for (const Account& account : data().accounts)
        combo->addItem(account.name + QStringLiteral(" (") + account.currencyCode + QLatin1Char(')'), account.id);
    if (m_operation && m_operation->accountId)
        ComboChoice::keepSwitchedOff(combo, m_operation->accountName.value_or(QString()), *m_operation->accountId);
    combo->setCurrentIndex(m_accountId ? combo->findData(*m_accountId) : 0);
    currencyField()->comboBox()->setEnabled(!m_accountId);
}

void AddOperationPage::_onAccountChosen()
{
    QComboBox* combo = m_accountField->comboBox();
    QComboBox* currency = currencyField()->comboBox();
    const QVariant id = combo->currentData();
    if (!id.isValid()) { // "Без счёта": the currency stays as it was, free to change
        m_accountId.reset();
        currency->setEnabled(true);
        return;
    }
    m_accountId = id.toLongLong();
    for (const Account& account : data().accounts) {
        if (account.id == *m_accountId) {
            setCurrency(account.currencyCode);
            _showRate();
            if (currency->findData(account.currencyCode) < 0)
                currency->addItem(account.currencyCode + QStringLiteral(" · ") + account.currencySymbol,
                                  account.currencyCode);
            ComboChoice::select(currency, account.currencyCode);
        }
    }
    currency->setEnabled(false); // an account's operations are in its currency
}

void AddOperationPage::_currencyChanged()
{
    _showRate();
}

std::optional<qint64> AddOperationPage::_edited() const
{
    return m_editing ? std::optional(m_operation->id) : std::nullopt;
}

void AddOperationPage::_showRate()
{
    const QString code = currency();
    m_rate->setVisible(code != QLatin1String("RUB"));
    m_rate->setLabel(QStringLiteral("Курс на дату операции, ₽ за 1 ") + code);
    const bool kept = m_editing && code == m_operation->currencyCode && data().storedRubRate;
    const std::optional<double> rate = kept ? data().storedRubRate : std::optional(data().rubRates.value(code));
    m_rate->setText(rate && *rate > 0 ? formatRate(*rate) : QString());
}

bool AddOperationPage::_validateOwn()
{
    const std::optional<QString> document = OperationRules::lineProblem(
        m_document->text().trimmed(), OperationRules::documentNumberLimit, QStringLiteral("Номер документа"));
    const bool documentOk = require(m_document, !document, document.value_or(QString()));
    if (m_rate->isHidden())
        return documentOk;
    const std::optional<double> rate = parseAmountInput(m_rate->text());
    const std::optional<QString> problem = rate ? OperationRules::rubRateProblem(*rate)
                                                : std::optional(QStringLiteral("Введите курс числом, например 90,5"));
    return require(m_rate, !problem, problem.value_or(QString())) && documentOk;
}

void AddOperationPage::_kindChanged()
{
    m_payerField->setVisible(kind() == OperationKind::Income); // a chosen payer stays for a return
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

NewOperationData AddOperationPage::_data() const
{
    NewOperationData data;
    data.kind = kind();
    data.amount = amount();
    data.date = m_date;
    data.projectId = projectId();
    data.categoryId = categoryId();
    data.currencyCode = currency();
    data.accountId = m_accountId;
    data.payerType = m_payer;
    data.description = m_description->text();
    if (!m_rate->isHidden())
        data.rubRate = parseAmountInput(m_rate->text());
    data.documentNumber = m_document->text().trimmed();
    return data;
}

std::optional<QVariantMap> AddOperationPage::storedBefore() const
{
    if (!m_editing || !m_before.isValid() || !m_before.isFinished() || m_before.isCanceled())
        return std::nullopt;
    try {
        const QVariantMap row = m_before.result();
        return row.isEmpty() ? std::nullopt : std::optional(row);
    } catch (const AppError&) {
        return std::nullopt; // unreadable then: the edit stands without an undo
    }
}

void AddOperationPage::_saveComplete()
{
    const NewOperationData data = _data();
    if (data.kind == OperationKind::Income)
        _checkLimitThenWrite(data);
    else
        _writeAndClose(_write());
}

QFuture<void> AddOperationPage::_write()
{
    AppDatabase& db = AppDatabase::instance();
    if (m_editing) {
        // The worker runs one request after another: this reads the row before the update below.
        m_before = db.getStoredOperation(m_operation->id);
        return FutureChain::chain(db.updateOperation(m_operation->id, _data()), [](int) {});
    }
    return FutureChain::chain(db.addOperation(_data()), [](qint64) {});
}

void AddOperationPage::_checkLimitThenWrite(const NewOperationData& data)
{
    _setSaving(true);
    AppDatabase& db = AppDatabase::instance();
    const QFuture<TaxReport> report = db.getTaxReport(data.date.year());
    const QFuture<double> added = db.convertToBase(data.currencyCode, data.amount);
    // The stored amount is already in the year's income only when it is an income of that year.
    const bool storedCounts = m_editing && m_operation->kind == OperationKind::Income &&
                              m_operation->operationDate.year() == data.date.year();
    // Zero goes through the worker too: the continuation below then runs there, after the
    // report and the conversions, and never waits on the interface thread.
    QFuture<double> stored = storedCounts ? db.convertToBase(m_operation->currencyCode, m_operation->amount)
                                          : db.convertToBase(data.currencyCode, 0.0);
    const QFuture<std::optional<TaxReport>> exceeded =
        FutureChain::chain(stored, [report, added](double storedAmount) -> std::optional<TaxReport> {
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
            // What crossing the limit costs depends on the regime: НПД is lost to НДФЛ, УСН from
            // the month (up to 2024 the quarter) it was crossed in.
            const bool usn = year->regime == TaxRegime::Usn6 || year->regime == TaxRegime::Usn15;
            const QString consequence =
                usn ? UsnEnd::lossText(year->year, year->usnRightLostFrom)
                    : QStringLiteral("Дальнейшие доходы могут облагаться по повышенной ставке подоходного налога "
                                     "(13% НДФЛ).");
            const QString text =
                QStringLiteral("Эта операция превысит годовой лимит доходов вашего налогового режима (%1).\n\n%2 "
                               "Вы хотите сохранить операцию?")
                    .arg(formatMoney(year->currencySymbol, year->limit), consequence);
            ConfirmDialog::ask(
                this, QStringLiteral("Превышение лимита!"), text, QStringLiteral("Сохранить"),
                [this] { _writeAndClose(_write()); }, true);
        },
        [this](const QString& failure) {
            _setSaving(false);
            showFailureNotice(this, _failurePrefix(), failure);
        });
}
