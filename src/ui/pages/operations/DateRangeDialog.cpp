#include "DateRangeDialog.h"

#include "widgets/DatePickerDialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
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
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dateRangeDialog"));
    setWindowTitle(QStringLiteral("Период"));
    m_start = DatePickerDialog::calendar(minimum, maximum, start, QStringLiteral("startCalendar"), this);
    m_end = DatePickerDialog::calendar(minimum, maximum, end, QStringLiteral("endCalendar"), this);
    auto* calendars = new QHBoxLayout;
    calendars->addWidget(titled(QStringLiteral("С"), m_start, this));
    calendars->addWidget(titled(QStringLiteral("По"), m_end, this));

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("rangeSummary"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    m_confirm = buttons->addButton(QStringLiteral("Выбрать"), QDialogButtonBox::AcceptRole);
    m_confirm->setObjectName(QStringLiteral("confirmButton"));
    m_confirm->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_start, &QCalendarWidget::selectionChanged, this, &DateRangeDialog::_check);
    connect(m_end, &QCalendarWidget::selectionChanged, this, &DateRangeDialog::_check);
    // Enter (or a double click) on a day confirms, as it does on the button.
    connect(m_start, &QCalendarWidget::activated, this, [this] { m_end->setFocus(); });
    connect(m_end, &QCalendarWidget::activated, this, [this] {
        if (m_confirm->isEnabled())
            accept();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(calendars);
    layout->addWidget(m_summary);
    layout->addWidget(buttons);
    _check();
    m_start->setFocus();
}

DateRangeDialog::~DateRangeDialog()
{
    DatePickerDialog::endTypedDate(m_start);
    DatePickerDialog::endTypedDate(m_end);
}

void DateRangeDialog::done(int result)
{
    DatePickerDialog::endTypedDate(m_start);
    DatePickerDialog::endTypedDate(m_end);
    QDialog::done(result);
}

QDate DateRangeDialog::start() const
{
    return m_start->selectedDate();
}

QDate DateRangeDialog::end() const
{
    return m_end->selectedDate();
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
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    const QPointer<QWidget> alive(context);
    connect(dialog, &QDialog::accepted, dialog, [dialog, alive, onPicked = std::move(onPicked)] {
        if (alive)
            onPicked(dialog->start(), dialog->end());
    });
    dialog->open();
}
