#include "TaxSettingsPage.h"

#include "data/AppDatabase.h"
#include "data/tables/TaxSettingsTable.h"
#include "format/AmountInput.h"
#include "format/AppFormat.h"
#include "tax/LegalTaxFigures.h"
#include "tax/TaxpayerCodes.h"
#include "tax/UsnRates.h"
#include "widgets/Buttons.h"
#include "widgets/DropDownField.h"
#include "widgets/TextField.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <cmath>

namespace {
const TaxRegime regimes[] = {TaxRegime::None, TaxRegime::Npd, TaxRegime::Usn6, TaxRegime::Usn15};

// Whole numbers without grouping, halves away from zero: 53658, 12346.
QString wholeText(double value)
{
    return QString::number(std::round(value), 'f', 0);
}
} // namespace

TaxSettingsPage::TaxSettingsPage(int year, QWidget* parent)
    : FormPage(QStringLiteral("Налоговый режим на %1 год").arg(year), parent), m_year(year)
{
    setObjectName(QStringLiteral("taxSettingsPage"));
    auto* regime = new DropDownField(QStringLiteral("regime"), QStringLiteral("Режим"));
    m_regime = regime->comboBox();
    for (TaxRegime r : regimes)
        m_regime->addItem(label(r));
    addChild(regime);
    // What the computation does not cover, said once where the regime is chosen.
    auto* scope = new QLabel(QStringLiteral("Расчёт — для ИП без работников и без патента; суммы НДС Brevink не "
                                            "считает."));
    scope->setObjectName(QStringLiteral("taxScope"));
    scope->setProperty("textRole", QStringLiteral("fieldLabel"));
    scope->setWordWrap(true);
    addChild(scope);
    m_bonus = addTextField(QStringLiteral("bonus"), QStringLiteral("Остаток вычета НПД"));
    // The deduction is given once: each year's report starts from what the years before left.
    m_bonus->edit()->setToolTip(QStringLiteral("Сколько вычета оставалось, когда вы начали вести учёт в Brevink; "
                                               "дальше остаток уменьшается по доходам каждого года"));
    m_npdLimit = addTextField(QStringLiteral("npdLimit"), QStringLiteral("Лимит НПД"));
    m_insurance = addTextField(QStringLiteral("insurance"), QStringLiteral("Фиксированные взносы ИП"));
    m_usnLimit = addTextField(QStringLiteral("usnLimit"), QStringLiteral("Лимит УСН"));
    // A region may lower the УСН rate for the year; empty is the general 6 % or 15 %.
    m_usnRate = addTextField(QStringLiteral("usnRate"), QStringLiteral("Ставка УСН, % (если регион её снизил)"));
    m_usnRate->edit()->setPlaceholderText(QStringLiteral("пусто — общая: 6 % или 15 %"));
    m_usnRateBasis = addTextField(QStringLiteral("usnRateBasis"),
                                  QStringLiteral("Основание ставки: статья, пункт, подпункт закона региона"));
    m_usnRateBasis->edit()->setPlaceholderText(QStringLiteral("например, 0002.0001.0000"));
    m_usnRateBasis->edit()->setMaxLength(UsnRates::basisLimit);
    // A loss of this year that the ledger does not hold (kept elsewhere before Brevink) carries into
    // the next ten years under 15 %.
    m_usnLoss = addTextField(QStringLiteral("usnLoss"),
                             QStringLiteral("Убыток УСН 15 % за %1 год, если учёт вёлся не в Brevink").arg(year));
    m_usnLoss->edit()->setPlaceholderText(QStringLiteral("пусто — по записям журнала"));
    QWidget* legal = _legalFigures();
    addChild(legal);
    m_registration = addTextField(QStringLiteral("registration"), QStringLiteral("Дата регистрации ИП"));
    m_registration->edit()->setPlaceholderText(QStringLiteral("ДД.ММ.ГГГГ"));
    // The end of the business: contributions up to that day, the declaration due the next month.
    m_deregistration =
        addTextField(QStringLiteral("deregistration"), QStringLiteral("Дата снятия с учёта ИП (если закрыли)"));
    m_deregistration->edit()->setPlaceholderText(QStringLiteral("ДД.ММ.ГГГГ"));
    // For the book of incomes and expenses and the declaration.
    m_name = addTextField(QStringLiteral("taxpayerName"), QStringLiteral("ФИО предпринимателя"));
    m_inn = addTextField(QStringLiteral("inn"), QStringLiteral("ИНН"));
    m_inn->edit()->setPlaceholderText(QStringLiteral("12 цифр"));
    m_inn->edit()->setMaxLength(12);
    m_oktmo = addTextField(QStringLiteral("oktmo"), QStringLiteral("ОКТМО"));
    m_oktmo->edit()->setPlaceholderText(QStringLiteral("8 или 11 цифр"));
    m_oktmo->edit()->setMaxLength(11);
    addSaveButton();
    m_fields = {regime,    scope, m_bonus,        m_npdLimit,       m_insurance, m_usnLimit, m_usnRate, m_usnRateBasis,
                m_usnLoss, legal, m_registration, m_deregistration, m_name,      m_inn,      m_oktmo,   saveButton()};
    for (QWidget* field : m_fields)
        field->hide(); // until the stored settings are in
    connect(m_regime, &QComboBox::currentIndexChanged, this, [this] {
        if (saveButton()->isEnabled()) // once the stored settings are shown
            _showRegimeFields();
    });
    saveButton()->setEnabled(false);
    _showLoading();
    _reload();
}

TaxSettingsPage::~TaxSettingsPage() = default;

double TaxSettingsPage::_number(const QString& text, double defaultValue)
{
    return parseAmountInput(text).value_or(defaultValue);
}

QWidget* TaxSettingsPage::_legalFigures()
{
    const int year = m_year;
    const std::optional<LegalTaxFigures> figures = legalTaxFigures(year);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("legalFigures"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    QString text = QStringLiteral("Значения на %1 по закону: ").arg(year);
    if (!figures) {
        text += QStringLiteral("нет данных за %1").arg(year);
    } else {
        const QString rouble = QStringLiteral("₽");
        text += QStringLiteral("взносы ") + formatMoney(rouble, figures->fixedContributions) +
                QStringLiteral(", лимит НПД ") + formatMoney(rouble, figures->npdIncomeLimit) +
                QStringLiteral(", лимит УСН ") +
                (figures->usnIncomeLimit ? formatMoney(rouble, *figures->usnIncomeLimit)
                                         : QStringLiteral("нет данных за %1").arg(year));
        if (figures->carriedFrom)
            text += QStringLiteral(" (на %1 ещё не утверждены, значения %2)").arg(year).arg(*figures->carriedFrom);
    }
    auto* label = new QLabel(text, row);
    label->setObjectName(QStringLiteral("legalFiguresText"));
    label->setProperty("textRole", QStringLiteral("fieldLabel"));
    label->setWordWrap(true);
    line->addWidget(label, 1);
    if (figures) {
        QPushButton* fill = Buttons::text(QStringLiteral("Подставить"));
        fill->setObjectName(QStringLiteral("fillLegalButton"));
        // Fills the fields only; the user still saves.
        connect(fill, &QPushButton::clicked, this, [this, figures] {
            m_insurance->setText(wholeText(figures->fixedContributions));
            m_npdLimit->setText(wholeText(figures->npdIncomeLimit));
            if (figures->usnIncomeLimit)
                m_usnLimit->setText(wholeText(*figures->usnIncomeLimit));
        });
        line->addWidget(fill, 0, Qt::AlignVCenter);
    }
    return row;
}

void TaxSettingsPage::_reload()
{
    _showNewest(AppDatabase::instance().getTaxSettings(m_year),
                [this](const TaxSettings& settings) { _show(settings); });
}

QList<QWidget*> TaxSettingsPage::_stayingChildren() const
{
    return m_fields;
}

void TaxSettingsPage::_show(const TaxSettings& settings)
{
    setChildren(_stayingChildren()); // the loading card goes
    m_regime->setCurrentIndex(static_cast<int>(settings.regime));
    m_bonus->setText(wholeText(settings.npdBonusRemaining));
    m_npdLimit->setText(wholeText(settings.npdLimit));
    m_insurance->setText(wholeText(settings.ipInsuranceFixed));
    m_usnLimit->setText(wholeText(settings.usnLimit));
    m_usnRate->setText(settings.usnRatePercent ? QLocale(QLocale::Russian).toString(*settings.usnRatePercent)
                                               : QString());
    m_usnRateBasis->setText(settings.usnRateBasis);
    m_usnLoss->setText(settings.usnLossEntered > 0 ? formatAmount(settings.usnLossEntered) : QString());
    if (settings.registrationDate.isValid())
        m_registration->setText(settings.registrationDate.toString(QStringLiteral("dd.MM.yyyy")));
    if (settings.deregistrationDate.isValid())
        m_deregistration->setText(settings.deregistrationDate.toString(QStringLiteral("dd.MM.yyyy")));
    m_name->setText(settings.taxpayerName);
    m_inn->setText(settings.inn);
    m_oktmo->setText(settings.oktmo);
    for (QWidget* field : m_fields)
        field->show();
    _showRegimeFields();
    saveButton()->setEnabled(true);
    _markFilled();
    m_regime->setFocus();
}

void TaxSettingsPage::_showRegimeFields()
{
    // Only what the chosen regime uses: the deduction and limit of НПД, the contributions, limit,
    // rate and losses of УСН; a book and a declaration are kept under УСН only.
    const TaxRegime regime = _regime();
    const bool npd = regime == TaxRegime::Npd;
    const bool usn = regime == TaxRegime::Usn6 || regime == TaxRegime::Usn15;
    for (QWidget* field : std::initializer_list<QWidget*>{m_bonus, m_npdLimit})
        field->setVisible(npd);
    for (QWidget* field :
         std::initializer_list<QWidget*>{m_insurance, m_usnLimit, m_usnRate, m_usnRateBasis, m_deregistration, m_oktmo})
        field->setVisible(usn);
    m_usnLoss->setVisible(regime == TaxRegime::Usn15);
}

TaxRegime TaxSettingsPage::_regime() const
{
    const int index = m_regime->currentIndex();
    return index >= 0 ? regimes[index] : TaxRegime::None;
}

QDate TaxSettingsPage::_typedDate(const TextField* field)
{
    return QDate::fromString(field->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
}

bool TaxSettingsPage::_validateDate(TextField* field)
{
    const QDate date = _typedDate(field);
    return require(field,
                   field->text().trimmed().isEmpty() ||
                       (date.isValid() && date.year() >= TaxSettingsTable::firstRegistrationYear &&
                        date.year() <= TaxSettingsTable::lastRegistrationYear),
                   QStringLiteral("Введите дату в виде ДД.ММ.ГГГГ, с %1 по %2 год, или оставьте поле пустым")
                       .arg(TaxSettingsTable::firstRegistrationYear)
                       .arg(TaxSettingsTable::lastRegistrationYear));
}

bool TaxSettingsPage::_validate()
{
    const std::optional<QString> inn = TaxpayerCodes::innProblem(m_inn->text().trimmed());
    const std::optional<QString> oktmo = TaxpayerCodes::oktmoProblem(m_oktmo->text().trimmed());
    // Every field says what is wrong with it at once, not one per attempt.
    const bool registered = _validateDate(m_registration);
    const bool deregistered = _validateDate(m_deregistration);
    const QDate from = _typedDate(m_registration);
    const QDate to = _typedDate(m_deregistration);
    const bool registration = registered && deregistered &&
                              require(m_deregistration, !from.isValid() || !to.isValid() || to >= from,
                                      QStringLiteral("Дата снятия с учёта не может быть раньше даты регистрации"));
    const bool codes =
        require(m_inn, !inn, inn.value_or(QString())) & require(m_oktmo, !oktmo, oktmo.value_or(QString()));
    bool numbers = true;
    for (TextField* field : {m_bonus, m_insurance, m_npdLimit, m_usnLimit, m_usnLoss}) {
        // An empty field takes its default; anything else must be a number, never silently the default.
        const QString text = field->text().trimmed();
        const std::optional<double> typed = parseAmountInput(text);
        if (!require(field, text.isEmpty() || typed.has_value(), amountInputMessage())) {
            numbers = false;
            continue;
        }
        numbers &= require(field, text.isEmpty() || (*typed >= 0 && *typed <= TaxSettingsTable::maxFigure),
                           QStringLiteral("Введите сумму от 0 до 1 000 000 000"));
    }
    const QString rateText = m_usnRate->text().trimmed();
    const std::optional<double> rate = parseAmountInput(rateText);
    const std::optional<QString> rateProblem = rateText.isEmpty() ? std::nullopt
                                               : rate             ? UsnRates::problem(_regime(), *rate)
                                                                  : std::optional(amountInputMessage());
    const bool rateOk = require(m_usnRate, !rateProblem, rateProblem.value_or(QString()));
    return registration && codes && numbers && rateOk;
}

QFuture<void> TaxSettingsPage::_write()
{
    TaxSettings settings;
    settings.year = m_year;
    settings.registrationDate = _typedDate(m_registration);
    settings.deregistrationDate = _typedDate(m_deregistration);
    settings.taxpayerName = m_name->text().trimmed();
    settings.inn = m_inn->text().trimmed();
    settings.oktmo = m_oktmo->text().trimmed();
    settings.regime = _regime();
    if (!m_usnRate->text().trimmed().isEmpty())
        settings.usnRatePercent = parseAmountInput(m_usnRate->text().trimmed());
    settings.usnRateBasis = m_usnRateBasis->text().trimmed();
    settings.npdBonusRemaining = _number(m_bonus->text(), TaxSettings::defaultNpdBonusRemaining);
    settings.ipInsuranceFixed = _number(m_insurance->text(), TaxSettings::defaultIpInsuranceFixed);
    settings.npdLimit = _number(m_npdLimit->text(), TaxSettings::defaultNpdLimit);
    settings.usnLimit = _number(m_usnLimit->text(), TaxSettings::defaultUsnLimit);
    settings.usnLossEntered = _number(m_usnLoss->text(), 0);
    return AppDatabase::instance().saveTaxSettings(settings);
}
