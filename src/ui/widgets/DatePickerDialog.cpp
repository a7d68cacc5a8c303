#include "DatePickerDialog.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString dayFormat = QStringLiteral("dd.MM.yyyy");

// "Декабрь 2026" over the days, not "декабрь 2026": the month stands alone as a title.
void capitaliseMonths(QCalendarWidget* calendar)
{
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    if (!month)
        return;
    const auto capitalised = [](QString text) {
        if (!text.isEmpty())
            text[0] = text[0].toUpper();
        return text;
    };
    month->setText(capitalised(month->text()));
    if (month->menu()) {
        for (QAction* action : month->menu()->actions())
            action->setText(capitalised(action->text()));
    }
}
} // namespace

DatePickerDialog::DatePickerDialog(QDate minimum, QDate maximum, QDate selected, QWidget* parent)
    : OverlayDialog(QStringLiteral("Дата"), parent), m_minimum(minimum), m_maximum(maximum)
{
    setObjectName(QStringLiteral("datePickerDialog"));
    m_calendar = calendar(minimum, maximum, selected, QStringLiteral("calendar"), card());
    m_typed = new QLineEdit(m_calendar->selectedDate().toString(dayFormat), card());
    m_typed->setObjectName(QStringLiteral("typedDateEdit"));
    m_typed->setPlaceholderText(QStringLiteral("ДД.ММ.ГГГГ"));
    m_typed->setAccessibleName(QStringLiteral("Дата"));
    m_typedMessage = new QLabel(card());
    m_typedMessage->setObjectName(QStringLiteral("typedDateMessage"));
    m_typedMessage->setProperty("textRole", QStringLiteral("fieldError"));
    m_typedMessage->hide();
    // The calendar follows a day as soon as it is typed whole; the field follows a day clicked.
    connect(m_typed, &QLineEdit::textEdited, this, [this] {
        m_typedMessage->hide();
        if (const std::optional<QDate> day = _typedDate())
            m_calendar->setSelectedDate(*day);
    });
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] {
        if (!m_typed->hasFocus())
            m_typed->setText(m_calendar->selectedDate().toString(dayFormat));
    });
    addRejectButton(QStringLiteral("Отмена"));
    QPushButton* confirm = addAcceptButton(QStringLiteral("Выбрать"));
    confirm->setObjectName(QStringLiteral("confirmButton"));
    confirm->setDefault(true);
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept); // Enter or a double click
    content()->addWidget(m_typed);
    content()->addWidget(m_typedMessage);
    content()->addWidget(m_calendar);
    m_calendar->setFocus();
}

DatePickerDialog::~DatePickerDialog()
{
    endTypedDate(m_calendar);
}

void DatePickerDialog::done(int result)
{
    if (result == QDialog::Accepted && m_typed->hasFocus()) {
        const std::optional<QDate> day = _typedDate();
        if (!day) {
            m_typedMessage->setText(QStringLiteral("Введите дату в виде ДД.ММ.ГГГГ, с %1 по %2")
                                        .arg(m_minimum.toString(dayFormat), m_maximum.toString(dayFormat)));
            m_typedMessage->show();
            return; // the dialog stays with what was typed
        }
        m_calendar->setSelectedDate(*day);
    }
    endTypedDate(m_calendar); // while still shown: the calendar takes the Esc for its typing
    OverlayDialog::done(result);
}

std::optional<QDate> DatePickerDialog::_typedDate() const
{
    const QString text = m_typed->text().trimmed();
    for (const QString& format : {dayFormat, QStringLiteral("d.M.yyyy")}) {
        const QDate day = QDate::fromString(text, format);
        if (day.isValid() && day >= m_minimum && day <= m_maximum)
            return day;
    }
    return std::nullopt;
}

QDate DatePickerDialog::date() const
{
    return m_calendar->selectedDate();
}

void DatePickerDialog::pick(QWidget* context, QDate minimum, QDate maximum, QDate selected,
                            std::function<void(QDate)> onPicked)
{
    auto* dialog = new DatePickerDialog(minimum, maximum, selected, context->window());
    dialog->openOver(context, [dialog, onPicked = std::move(onPicked)](bool picked) {
        if (picked)
            onPicked(dialog->date());
    });
}

void DatePickerDialog::endTypedDate(QCalendarWidget* calendar)
{
    // The typed date is the calendar's only label, in a frame shown while the typing lasts (its
    // own flag: a dialog closed first hides it only with itself). The view takes Esc as "stop".
    const auto* typed = calendar->findChild<QLabel*>();
    const QWidget* frame = typed ? typed->parentWidget() : nullptr;
    auto* view = calendar->findChild<QAbstractItemView*>();
    if (!frame || frame->isHidden() || !view)
        return;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &escape);
}

QCalendarWidget* DatePickerDialog::calendar(QDate minimum, QDate maximum, QDate selected, const QString& objectName,
                                            QWidget* parent)
{
    auto* widget = new QCalendarWidget(parent);
    widget->setObjectName(objectName);
    widget->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    widget->setFirstDayOfWeek(Qt::Monday);
    widget->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    widget->setDateRange(minimum, maximum);
    widget->setSelectedDate(selected); // a day outside the bounds shows the nearest bound
    capitaliseMonths(widget);
    // The calendar writes the month anew on every page; ours follows right after.
    QObject::connect(
        widget, &QCalendarWidget::currentPageChanged, widget, [widget] { capitaliseMonths(widget); },
        Qt::QueuedConnection);
    return widget;
}
