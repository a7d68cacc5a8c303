#include "TypedDateCalendar.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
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

// The month arrows are pictures only: a screen reader says what they do.
void nameMonthButtons(QCalendarWidget* calendar)
{
    const QList<std::pair<QString, QString>> names{
        {QStringLiteral("qt_calendar_prevmonth"), QStringLiteral("Предыдущий месяц")},
        {QStringLiteral("qt_calendar_nextmonth"), QStringLiteral("Следующий месяц")}};
    for (const auto& [object, name] : names) {
        if (auto* button = calendar->findChild<QToolButton*>(object)) {
            button->setAccessibleName(name);
            button->setToolTip(name);
        }
    }
}

// A character a typed date is made of.
bool isDateKey(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return text.size() == 1 && (text[0].isDigit() || text[0] == QLatin1Char('.'));
}
} // namespace

TypedDateCalendar::TypedDateCalendar(QDate minimum, QDate maximum, QDate selected, const QString& objectName,
                                     QWidget* parent)
    : QWidget(parent), m_minimum(minimum), m_maximum(maximum)
{
    m_calendar = calendar(minimum, maximum, selected, objectName, this);
    m_typed = new QLineEdit(m_calendar->selectedDate().toString(dayFormat), this);
    m_typed->setObjectName(objectName == QLatin1String("calendar") ? QStringLiteral("typedDateEdit")
                                                                   : objectName + QStringLiteral("Edit"));
    m_typed->setPlaceholderText(QStringLiteral("ДД.ММ.ГГГГ"));
    m_typed->setAccessibleName(QStringLiteral("Дата"));
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("typedDateMessage"));
    m_message->setProperty("textRole", QStringLiteral("fieldError"));
    m_message->setWordWrap(true);
    m_message->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_typed);
    layout->addWidget(m_message);
    layout->addWidget(m_calendar);
    setFocusProxy(m_calendar);

    // The calendar follows a day as soon as it is typed whole; the field follows a day clicked.
    connect(m_typed, &QLineEdit::textEdited, this, &TypedDateCalendar::_followTyped);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] {
        if (!m_typed->hasFocus())
            m_typed->setText(m_calendar->selectedDate().toString(dayFormat));
        Q_EMIT dateChanged();
    });
    connect(m_calendar, &QCalendarWidget::activated, this, &TypedDateCalendar::activated);
    if (auto* view = m_calendar->findChild<QAbstractItemView*>())
        view->installEventFilter(this);
}

TypedDateCalendar::~TypedDateCalendar() = default;

QDate TypedDateCalendar::date() const
{
    return m_calendar->selectedDate();
}

bool TypedDateCalendar::takeTyped()
{
    if (!m_typed->hasFocus())
        return true;
    const std::optional<QDate> day = _typedDate();
    if (!day) {
        m_message->setText(QStringLiteral("Введите дату в виде ДД.ММ.ГГГГ, с %1 по %2")
                               .arg(m_minimum.toString(dayFormat), m_maximum.toString(dayFormat)));
        m_message->show();
        return false;
    }
    m_calendar->setSelectedDate(*day);
    return true;
}

bool TypedDateCalendar::typeIntoField(const QKeyEvent* event)
{
    if (!isDateKey(event))
        return false;
    m_typed->setFocus(Qt::OtherFocusReason);
    m_typed->clear();
    m_message->hide();
    m_typed->insert(event->text());
    _followTyped();
    return true;
}

void TypedDateCalendar::_followTyped()
{
    m_message->hide();
    if (const std::optional<QDate> day = _typedDate())
        m_calendar->setSelectedDate(*day);
}

bool TypedDateCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && typeIntoField(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

std::optional<QDate> TypedDateCalendar::_typedDate() const
{
    const QString text = m_typed->text().trimmed();
    for (const QString& format : {dayFormat, QStringLiteral("d.M.yyyy")}) {
        const QDate day = QDate::fromString(text, format);
        if (day.isValid() && day >= m_minimum && day <= m_maximum)
            return day;
    }
    return std::nullopt;
}

QCalendarWidget* TypedDateCalendar::calendar(QDate minimum, QDate maximum, QDate selected, const QString& objectName,
                                             QWidget* parent)
{
    auto* widget = new QCalendarWidget(parent);
    widget->setObjectName(objectName);
    widget->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    widget->setFirstDayOfWeek(Qt::Monday);
    widget->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    widget->setDateRange(minimum, maximum);
    widget->setSelectedDate(selected); // a day outside the bounds shows the nearest bound
    // Its own typing reads "20.03.2026" in a Russian locale as a day of 2020 with a broken month.
    widget->setDateEditEnabled(false);
    nameMonthButtons(widget);
    capitaliseMonths(widget);
    // The calendar writes the month anew on every page; ours follows right after.
    QObject::connect(
        widget, &QCalendarWidget::currentPageChanged, widget, [widget] { capitaliseMonths(widget); },
        Qt::QueuedConnection);
    return widget;
}
