#pragma once

#include "models/OperationKind.h"
#include "widgets/Card.h"

#include <functional>
#include <optional>

class QButtonGroup;
class QLabel;
class QPushButton;

// The filter card of the operations section: the period in force with "Даты", the period chips
// ("Этот месяц", "Прошлый месяц", "Год", and "Все даты" while a period is set) and the kind chips
// ("Все типы", "Доходы", "Расходы"). It only shows what the page holds and reports presses.
class OperationFilters final : public Card
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void(std::optional<OperationKind>)> setKind;
        std::function<void()> currentMonth;
        std::function<void()> previousMonth;
        std::function<void()> currentYear;
        std::function<void()> pickRange;
        std::function<void()> clearRange;
    };

    explicit OperationFilters(Actions actions, QWidget* parent = nullptr);
    ~OperationFilters() override;

    void showState(std::optional<OperationKind> kind, const QString& rangeLabel, bool rangeSet);

private:
    QPushButton* _chip(const QString& text, const QString& objectName, char16_t glyph = 0);

    Actions m_actions;
    QLabel* m_rangeLabel;
    QPushButton* m_allDates;
    QButtonGroup* m_kinds;
};
