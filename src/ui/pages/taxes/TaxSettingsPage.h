#pragma once

#include "models/TaxSettings.h"
#include "tax/LegalTaxFigures.h"
#include "widgets/FormPage.h"

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class TextField;

// The regime and the four amounts of the tax settings, the fixed contributions and the limits
// being those of one year (named in the title). "Сохранить" waits for the stored settings, so a
// quick save cannot overwrite them with the defaults. A field that is not a number is saved as
// its default, without a message.
class TaxSettingsPage final : public FormPage
{
    Q_OBJECT

public:
    explicit TaxSettingsPage(int year, QWidget* parent = nullptr);
    ~TaxSettingsPage() override;

    // The typed amount (comma or point), or `defaultValue` when it is not a number.
    static double _number(const QString& text, double defaultValue);
    void _reload() override;

protected:
    // The registration date, the ИНН and the ОКТМО can be refused: a figure that is not a number
    // takes its default.
    bool _validate() override;
    QFuture<void> _write() override;
    QString _savedNotice() const override { return QStringLiteral("Настройки налога сохранены"); }
    // The fields stay, hidden, while the settings load or after a failed load.
    QList<QWidget*> _stayingChildren() const override;

private:
    void _show(const TaxSettings& settings);
    // "Значения на <год> по закону: …" with "Подставить", which fills the fields.
    QWidget* _legalFigures();
    // The fields the law's figures fill under the chosen regime, each with its figure.
    QList<std::pair<TextField*, double>> _legalFields() const;
    void _showLegalFigures();
    // The typed date of `field`, invalid when it is empty or not a date.
    static QDate _typedDate(const TextField* field);
    // Refuses a typed date that is no day or outside the years the settings keep.
    bool _validateDate(TextField* field);
    TaxRegime _regime() const;
    // Shows the fields of the chosen regime only.
    void _showRegimeFields();

    int m_year;
    QComboBox* m_regime;
    TextField* m_bonus;
    TextField* m_npdLimit;
    TextField* m_insurance;
    TextField* m_usnLimit;
    TextField* m_usnRate;
    TextField* m_usnRateBasis;
    TextField* m_usnLoss;
    TextField* m_registration;
    TextField* m_deregistration;
    TextField* m_name;
    TextField* m_inn;
    TextField* m_oktmo;
    QList<QWidget*> m_fields; // and the save button
    std::optional<LegalTaxFigures> m_legal;
    QLabel* m_legalText = nullptr;
    QPushButton* m_fillLegal = nullptr;
};
