#pragma once

#include "widgets/OverlayDialog.h"

#include <QDate>
#include <functional>
#include <optional>

class QCalendarWidget;
class QLabel;
class QLineEdit;

// Picks one day in a calendar bounded by `minimum` and `maximum`, or typed as "15.03.2026" in the
// field above it, with "Отмена" and "Выбрать", over the window, without a nested event loop; arrows
// move through the days, Enter confirms; a typed text that is not a day of the range is said so
// under the field and the dialog stays.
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
    // A calendar in Russian, weeks from Monday, bounded: the one look of every date choice.
    static QCalendarWidget* calendar(QDate minimum, QDate maximum, QDate selected, const QString& objectName,
                                     QWidget* parent);
    // Ends a date the user is typing into `calendar` (Qt's calendar then shows it in a label until
    // Enter, Esc or a pause). Call it before the calendar goes: Qt 6.4 leaks the typing's state
    // when the calendar is destroyed in the middle of it.
    static void endTypedDate(QCalendarWidget* calendar);

private:
    // The typed day, when the text is one of the range.
    std::optional<QDate> _typedDate() const;

    QCalendarWidget* m_calendar;
    QLineEdit* m_typed;
    QLabel* m_typedMessage;
    QDate m_minimum;
    QDate m_maximum;
};
