#include "DatePickerDialog.h"

#include "widgets/TypedDateCalendar.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

DatePickerDialog::DatePickerDialog(QDate minimum, QDate maximum, QDate selected, QWidget* parent)
    : OverlayDialog(QStringLiteral("Дата"), parent)
{
    setObjectName(QStringLiteral("datePickerDialog"));
    m_day = new TypedDateCalendar(minimum, maximum, selected, QStringLiteral("calendar"), card());
    addRejectButton(QStringLiteral("Отмена"));
    QPushButton* confirm = addAcceptButton(QStringLiteral("Выбрать"));
    confirm->setObjectName(QStringLiteral("confirmButton"));
    confirm->setDefault(true);
    connect(m_day, &TypedDateCalendar::activated, this, &QDialog::accept);
    content()->addWidget(m_day);
    m_day->setFocus();
}

DatePickerDialog::~DatePickerDialog() = default;

void DatePickerDialog::done(int result)
{
    if (result == QDialog::Accepted && !m_day->takeTyped())
        return; // the dialog stays with what was typed
    OverlayDialog::done(result);
}

void DatePickerDialog::keyPressEvent(QKeyEvent* event)
{
    // A digit the focused button did not take belongs to the date.
    if (!m_day->typeIntoField(event))
        OverlayDialog::keyPressEvent(event);
}

QDate DatePickerDialog::date() const
{
    return m_day->date();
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
