#pragma once

#include "models/NewRecurringOperationData.h"
#include "models/RecurringOperation.h"
#include "pages/operations/OperationFormData.h"
#include "widgets/FormPage.h"

#include <optional>

class DropDownField;
class QLabel;
class QSlider;
class SegmentedButtons;
class Switch;
class TextField;

// The editor of one monthly template, new or existing: kind, amount, currency, project,
// category of the kind, the day of the month (1–28), whether it is active, and a description.
class AddRecurringOperationPage final : public FormPage
{
    Q_OBJECT

public:
    explicit AddRecurringOperationPage(const std::optional<RecurringOperation>& recurring = std::nullopt,
                                       QWidget* parent = nullptr);
    ~AddRecurringOperationPage() override;

    // The text of a stored amount: whole without decimals (1200), otherwise two (0.50).
    static QString _formatAmountInput(double amount);

    void _reload() override;
    void _setKind(OperationKind kind);
    int day() const { return m_day; }

protected:
    bool _validate() override;
    void _saveValidated() override;
    QFuture<void> _write() override;
    QString _failurePrefix() const override { return QStringLiteral("Не удалось сохранить шаблон: "); }

private:
    void _showForm(const OperationFormData& data);
    void _addDayField();
    void _fillProjects();
    void _fillCategories();
    void _fillCurrencies();
    NewRecurringOperationData _data() const;

    std::optional<RecurringOperation> m_recurring;
    OperationFormData m_data;
    OperationKind m_kind;
    int m_day;
    bool m_active;
    std::optional<qint64> m_projectId;
    std::optional<qint64> m_categoryId;
    QString m_currency;

    SegmentedButtons* m_kindSwitch = nullptr;
    TextField* m_amount = nullptr;
    DropDownField* m_currencyField = nullptr;
    DropDownField* m_projectField = nullptr;
    DropDownField* m_categoryField = nullptr;
    QLabel* m_dayLabel = nullptr;
    QSlider* m_daySlider = nullptr;
    Switch* m_activeSwitch = nullptr;
    TextField* m_description = nullptr;
};
