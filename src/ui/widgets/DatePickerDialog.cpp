#include "DatePickerDialog.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

DatePickerDialog::DatePickerDialog(QDate minimum, QDate maximum, QDate selected, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("datePickerDialog"));
    setWindowTitle(QStringLiteral("Дата"));
    m_calendar = calendar(minimum, maximum, selected, QStringLiteral("calendar"), this);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    QPushButton* confirm = buttons->addButton(QStringLiteral("Выбрать"), QDialogButtonBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("confirmButton"));
    confirm->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept); // Enter or a double click
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_calendar);
    layout->addWidget(buttons);
    m_calendar->setFocus();
}

DatePickerDialog::~DatePickerDialog()
{
    endTypedDate(m_calendar);
}

void DatePickerDialog::done(int result)
{
    endTypedDate(m_calendar); // while still shown: the calendar takes the Esc for its typing
    QDialog::done(result);
}

QDate DatePickerDialog::date() const
{
    return m_calendar->selectedDate();
}

void DatePickerDialog::pick(QWidget* context, QDate minimum, QDate maximum, QDate selected,
                            std::function<void(QDate)> onPicked)
{
    auto* dialog = new DatePickerDialog(minimum, maximum, selected, context->window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    const QPointer<QWidget> alive(context);
    connect(dialog, &QDialog::accepted, dialog, [dialog, alive, onPicked = std::move(onPicked)] {
        if (alive)
            onPicked(dialog->date());
    });
    dialog->open();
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
    return widget;
}
