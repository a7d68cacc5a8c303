#pragma once

#include "models/NewRecurringOperationData.h"
#include "models/RecurringOperation.h"
#include "pages/operations/OperationEditorPage.h"

#include <optional>

class QLabel;
class QSlider;
class Switch;
class TextField;

// The editor of one monthly template, new or existing: kind, amount, currency, project,
// category of the kind, the day of the month (1–28), whether it is active, and a description.
class AddRecurringOperationPage final : public OperationEditorPage
{
    Q_OBJECT

public:
    explicit AddRecurringOperationPage(const std::optional<RecurringOperation>& recurring = std::nullopt,
                                       QWidget* parent = nullptr);
    ~AddRecurringOperationPage() override;

    int day() const { return m_day; }

protected:
    void _addFields() override;
    QFuture<void> _write() override;
    // An edit's notice, with its undo, is the forecast page's.
    QString _savedNotice() const override { return m_recurring ? QString() : QStringLiteral("Шаблон сохранён"); }
    QString _failurePrefix() const override { return QStringLiteral("Не удалось сохранить шаблон: "); }

private:
    void _addDayField();
    NewRecurringOperationData _data() const;

    std::optional<RecurringOperation> m_recurring;
    int m_day;
    bool m_active;

    QLabel* m_dayLabel = nullptr;
    QSlider* m_daySlider = nullptr;
    Switch* m_activeSwitch = nullptr;
    TextField* m_description = nullptr;
};
