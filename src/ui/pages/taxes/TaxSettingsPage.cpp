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
#include <algorithm>
#include <cmath>

namespace {
const TaxRegime regimes[] = {TaxRegime::None, TaxRegime::Npd, TaxRegime::Usn6, TaxRegime::Usn15};

// Whole numbers without grouping, halves away from zero: 53658, 12346.
QString wholeText(double value)
{
    return formatAmountInput(std::round(value));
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
    m_legal = legalTaxFigures(m_year);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("legalFigures"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    m_legalText = new QLabel(row);
    m_legalText->setObjectName(QStringLiteral("legalFiguresText"));
    m_legalText->setProperty("textRole", QStringLiteral("fieldLabel"));
    m_legalText->setWordWrap(true);
    line->addWidget(m_legalText, 1);
    m_fillLegal = Buttons::text(QStringLiteral("Подставить"));
    m_fillLegal->setObjectName(QStringLiteral("fillLegalButton"));
    m_fillLegal->hide();
    // Fills the regime's fields only; the user still saves.
    connect(m_fillLegal, &QPushButton::clicked, this, [this] {
        for (const auto& [field, figure] : _legalFields())
            field->setText(wholeText(figure));
    });
    line->addWidget(m_fillLegal, 0, Qt::AlignVCenter);
    for (TextField* field : {m_insurance, m_npdLimit, m_usnLimit})
        connect(field->edit(), &QLineEdit::textChanged, this, &TaxSettingsPage::_showLegalFigures);
    return row;
}

QList<std::pair<TextField*, double>> TaxSettingsPage::_legalFields() const
{
    // The figures the law sets for the chosen regime: the НПД limit, or the УСН contributions and
    // limit.
    if (!m_legal)
        return {};
    const TaxRegime regime = _regime();
    if (regime == TaxRegime::Npd)
        return {{m_npdLimit, m_legal->npdIncomeLimit}};
    if (regime != TaxRegime::Usn6 && regime != TaxRegime::Usn15)
        return {};
    QList<std::pair<TextField*, double>> fields{{m_insurance, m_legal->fixedContributions}};
    if (m_legal->usnIncomeLimit)
        fields.append({m_usnLimit, *m_legal->usnIncomeLimit});
    return fields;
}

void TaxSettingsPage::_showLegalFigures()
{
    const TaxRegime regime = _regime();
    const bool usn = regime == TaxRegime::Usn6 || regime == TaxRegime::Usn15;
    m_legalText->parentWidget()->setVisible(regime == TaxRegime::Npd || usn);
    QString text = QStringLiteral("Значения на %1 по закону: ").arg(m_year);
    const QString rouble = QStringLiteral("₽");
    if (!m_legal) {
        text += QStringLiteral("нет данных за %1").arg(m_year);
    } else if (regime == TaxRegime::Npd) {
        text += QStringLiteral("лимит НПД ") + formatMoney(rouble, m_legal->npdIncomeLimit);
    } else {
        text += QStringLiteral("взносы ") + formatMoney(rouble, m_legal->fixedContributions) +
                QStringLiteral(", лимит УСН ") +
                (m_legal->usnIncomeLimit ? formatMoney(rouble, *m_legal->usnIncomeLimit)
                                         : QStringLiteral("нет данных за %1").arg(m_year));
    }
    if (m_legal && m_legal->carriedFrom)
        text += QStringLiteral(" (на %1 ещё не утверждены, значения %2)").arg(m_year).arg(*m_legal->carriedFrom);
    m_legalText->setText(text);
    // Offered only where a field holds another figure than the law's.
    const QList<std::pair<TextField*, double>> fields = _legalFields();
    m_fillLegal->setVisible(std::any_of(fields.begin(), fields.end(), [](const auto& pair) {
        const std::optional<double> typed = parseAmountInput(pair.first->text());
        return !typed || std::round(*typed) != std::round(pair.second);
    }));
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
    _showLegalFigures();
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
