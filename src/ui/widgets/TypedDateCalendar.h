#pragma once

#include <QDate>
#include <QWidget>
#include <optional>

class QCalendarWidget;
class QLabel;
class QLineEdit;

// One day, typed as "15.03.2026" in a field or picked in the calendar below it, bounded by
// `minimum` and `maximum`. The two follow each other. The calendar's own typing (which reads a
// Russian date wrongly) is off: digits typed while the calendar or a button of the dialog has
// the focus go to the field instead, replacing its text.
class TypedDateCalendar final : public QWidget
{
    Q_OBJECT

public:
    TypedDateCalendar(QDate minimum, QDate maximum, QDate selected, const QString& objectName,
                      QWidget* parent = nullptr);
    ~TypedDateCalendar() override;

    QCalendarWidget* calendar() const { return m_calendar; }
    QLineEdit* field() const { return m_typed; }
    QDate date() const;
    // Takes the typed text as the day when the field has the focus: false, with the message shown
    // under the field, when it is no day of the range.
    bool takeTyped();
    // Sends a key that belongs to a typed date to the field, as its first key: true when taken.
    bool typeIntoField(const QKeyEvent* event);
    // A calendar in Russian, weeks from Monday, bounded, without its own typing.
    static QCalendarWidget* calendar(QDate minimum, QDate maximum, QDate selected, const QString& objectName,
                                     QWidget* parent);

Q_SIGNALS:
    void dateChanged();
    // Enter or a double click on a day.
    void activated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _followTyped();
    std::optional<QDate> _typedDate() const;

    QCalendarWidget* m_calendar;
    QLineEdit* m_typed;
    QLabel* m_message;
    QDate m_minimum;
    QDate m_maximum;
};
