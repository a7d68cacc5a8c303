#include "TaxSettingsPage.h"

#include "data/AppDatabase.h"
#include "format/AmountInput.h"
#include "widgets/DropDownField.h"
#include "widgets/TextField.h"

#include <QComboBox>
#include <QLineEdit>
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

TaxSettingsPage::TaxSettingsPage(QWidget* parent) : FormPage(QStringLiteral("Налоговый режим"), parent)
{
    setObjectName(QStringLiteral("taxSettingsPage"));
    auto* regime = new DropDownField(QStringLiteral("regime"), QStringLiteral("Режим"));
    m_regime = regime->comboBox();
    for (TaxRegime r : regimes)
        m_regime->addItem(label(r));
    addChild(regime);
    m_bonus = addTextField(QStringLiteral("bonus"), QStringLiteral("Остаток вычета НПД"));
    m_npdLimit = addTextField(QStringLiteral("npdLimit"), QStringLiteral("Лимит НПД"));
    m_insurance = addTextField(QStringLiteral("insurance"), QStringLiteral("Фиксированные взносы ИП"));
    m_usnLimit = addTextField(QStringLiteral("usnLimit"), QStringLiteral("Лимит УСН"));
    addSaveButton();
    m_fields = {regime, m_bonus, m_npdLimit, m_insurance, m_usnLimit, saveButton()};
    for (QWidget* field : m_fields)
        field->hide(); // until the stored settings are in
    saveButton()->setEnabled(false);
    _showLoading();
    _reload();
}

TaxSettingsPage::~TaxSettingsPage() = default;

double TaxSettingsPage::_number(const QString& text, double defaultValue)
{
    return parseAmountInput(text).value_or(defaultValue);
}

void TaxSettingsPage::_reload()
{
    _showNewest(AppDatabase::instance().getTaxSettings(), [this](const TaxSettings& settings) { _show(settings); });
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
    for (QWidget* field : m_fields)
        field->show();
    saveButton()->setEnabled(true);
    m_regime->setFocus();
}

QFuture<void> TaxSettingsPage::_write()
{
    TaxSettings settings;
    const int index = m_regime->currentIndex();
    settings.regime = index >= 0 ? regimes[index] : TaxRegime::None;
    settings.npdBonusRemaining = _number(m_bonus->text(), TaxSettings::defaultNpdBonusRemaining);
    settings.ipInsuranceFixed = _number(m_insurance->text(), TaxSettings::defaultIpInsuranceFixed);
    settings.npdLimit = _number(m_npdLimit->text(), TaxSettings::defaultNpdLimit);
    settings.usnLimit = _number(m_usnLimit->text(), TaxSettings::defaultUsnLimit);
    return AppDatabase::instance().saveTaxSettings(settings);
}
