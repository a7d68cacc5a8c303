#pragma once

#include "widgets/OverlayDialog.h"

#include <QDate>
#include <functional>

class QLabel;
class QPushButton;
class TypedDateCalendar;

// Picks a period: the first and the last day side by side, each in a calendar bounded by
// `minimum` and `maximum`, with "Отмена" and "Выбрать", over the window, without a nested event
// loop; each day can be typed in the field above its calendar (digits typed elsewhere in the
// dialog go to the first one); the keyboard moves through each calendar, Tab between them, Enter
// confirms.
class DateRangeDialog final : public OverlayDialog
{
    Q_OBJECT

public:
    DateRangeDialog(QDate minimum, QDate maximum, QDate start, QDate end, QWidget* parent = nullptr);
    ~DateRangeDialog() override;

    QDate start() const;
    QDate end() const;
    void done(int result) override;

    // Opens the dialog over `context`; `onPicked` runs on confirmation while `context` lives.
    static void pick(QWidget* context, QDate minimum, QDate maximum, QDate start, QDate end,
                     std::function<void(QDate, QDate)> onPicked);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void _check();

    TypedDateCalendar* m_start;
    TypedDateCalendar* m_end;
    QLabel* m_summary;
    QPushButton* m_confirm;
};
