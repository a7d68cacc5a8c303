#pragma once

#include "models/ForecastSummary.h"
#include "models/RecurringOperation.h"
#include "widgets/AppPage.h"

#include <optional>

// The section "Прогноз": the balance expected at the end of the month, the next dates on which
// templates fall due, and the templates themselves with their editor.
class ForecastPage final : public AppPage
{
    Q_OBJECT

public:
    explicit ForecastPage(QWidget* parent = nullptr);
    ~ForecastPage() override;

    void _reload() override;
    void _openAddRecurring();
    void _openEditRecurring(const RecurringOperation& recurring);
    void _deleteRecurring(const RecurringOperation& recurring);

private:
    void _openEditor(const std::optional<RecurringOperation>& recurring);
    // Writes a template back as it was before its edit (the notice's "Отменить").
    void _undoEdit(const RecurringOperation& before);
    void _show(const ForecastSummary& forecast, const QList<RecurringOperation>& templates);
};
