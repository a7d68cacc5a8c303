#pragma once

#include "widgets/OverlayDialog.h"

#include <QDate>
#include <functional>

class TypedDateCalendar;

// Picks one day in a calendar bounded by `minimum` and `maximum`, or typed as "15.03.2026" in the
// field above it, with "Отмена" and "Выбрать", over the window, without a nested event loop; arrows
// move through the days, digits typed anywhere in the dialog go to the field, Enter confirms; a
// typed text that is not a day of the range is said so under the field and the dialog stays.
class DatePickerDialog final : public OverlayDialog
{
    Q_OBJECT

public:
    DatePickerDialog(QDate minimum, QDate maximum, QDate selected, QWidget* parent = nullptr);
    ~DatePickerDialog() override;

    QDate date() const;
    void done(int result) override;

    // Opens the dialog over `context`; `onPicked` runs on confirmation while `context` lives.
    static void pick(QWidget* context, QDate minimum, QDate maximum, QDate selected,
                     std::function<void(QDate)> onPicked);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TypedDateCalendar* m_day;
};
