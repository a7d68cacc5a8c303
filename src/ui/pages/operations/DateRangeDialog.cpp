#include "DateRangeDialog.h"

#include "widgets/TypedDateCalendar.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QWidget* titled(const QString& title, QWidget* content, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(title, box);
    label->setProperty("textRole", QStringLiteral("fieldLabel"));
    label->setBuddy(content);
    layout->addWidget(label);
    layout->addWidget(content);
    return box;
}
} // namespace

DateRangeDialog::DateRangeDialog(QDate minimum, QDate maximum, QDate start, QDate end, QWidget* parent)
    : OverlayDialog(QStringLiteral("Период"), parent)
{
    setObjectName(QStringLiteral("dateRangeDialog"));
    m_start = new TypedDateCalendar(minimum, maximum, start, QStringLiteral("startCalendar"), card());
    m_end = new TypedDateCalendar(minimum, maximum, end, QStringLiteral("endCalendar"), card());
    auto* calendars = new QHBoxLayout;
    calendars->addWidget(titled(QStringLiteral("С"), m_start, card()));
    calendars->addWidget(titled(QStringLiteral("По"), m_end, card()));

    m_summary = new QLabel(card());
    m_summary->setObjectName(QStringLiteral("rangeSummary"));
    addRejectButton(QStringLiteral("Отмена"));
    m_confirm = addAcceptButton(QStringLiteral("Выбрать"));
    m_confirm->setObjectName(QStringLiteral("confirmButton"));
    m_confirm->setDefault(true);
    connect(m_start, &TypedDateCalendar::dateChanged, this, &DateRangeDialog::_check);
    connect(m_end, &TypedDateCalendar::dateChanged, this, &DateRangeDialog::_check);
    // Enter (or a double click) on a day confirms, as it does on the button.
    connect(m_start, &TypedDateCalendar::activated, this, [this] { m_end->setFocus(); });
    connect(m_end, &TypedDateCalendar::activated, this, [this] {
        if (m_confirm->isEnabled())
            accept();
    });

    content()->addLayout(calendars);
    content()->addWidget(m_summary);
    _check();
    m_start->setFocus();
}

DateRangeDialog::~DateRangeDialog() = default;

void DateRangeDialog::done(int result)
{
    if (result == QDialog::Accepted) {
        if (!m_start->takeTyped() || !m_end->takeTyped())
            return; // the dialog stays with what was typed
        _check();
        if (!m_confirm->isEnabled())
            return;
    }
    OverlayDialog::done(result);
}

void DateRangeDialog::keyPressEvent(QKeyEvent* event)
{
    // A digit the focused button did not take belongs to the first day.
    if (!m_start->typeIntoField(event))
        OverlayDialog::keyPressEvent(event);
}

QDate DateRangeDialog::start() const
{
    return m_start->date();
}

QDate DateRangeDialog::end() const
{
    return m_end->date();
}

void DateRangeDialog::_check()
{
    const bool ordered = start() <= end();
    m_confirm->setEnabled(ordered);
    m_summary->setText(ordered ? start().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") +
                                     end().toString(QStringLiteral("dd.MM.yyyy"))
                               : QStringLiteral("Последний день раньше первого"));
}

void DateRangeDialog::pick(QWidget* context, QDate minimum, QDate maximum, QDate start, QDate end,
                           std::function<void(QDate, QDate)> onPicked)
{
    auto* dialog = new DateRangeDialog(minimum, maximum, start, end, context->window());
    dialog->openOver(context, [dialog, onPicked = std::move(onPicked)](bool picked) {
        if (picked)
            onPicked(dialog->start(), dialog->end());
    });
}
