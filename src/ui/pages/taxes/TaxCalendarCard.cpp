#include "TaxCalendarCard.h"

#include "NextPaymentCard.h"
#include "format/AppFormat.h"
#include "tax/TaxDeadlines.h"
#include "theme/Icons.h"
#include "widgets/ActionMenu.h"
#include "widgets/Buttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

TaxCalendarCard::TaxCalendarCard(int year, const QList<TaxPayment>& payments, const QString& currencySymbol,
                                 QDate today, QWidget* parent)
    : Card(parent)
{
    setObjectName(QStringLiteral("taxCalendarCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 12, 16);
    layout->setSpacing(4);
    auto* title = new QLabel(QStringLiteral("Платежи %1").arg(year), this);
    title->setProperty("textRole", QStringLiteral("titleMedium"));
    layout->addWidget(title);
    if (payments.isEmpty()) {
        auto* none = new QLabel(QStringLiteral("Платежей нет"), this);
        none->setProperty("textRole", QStringLiteral("muted"));
        layout->addWidget(none);
    }
    const qsizetype next = nextIndex(payments, today);
    for (qsizetype i = 0; i < payments.size(); ++i) {
        const TaxPayment& payment = payments[i];
        QString state = QStringLiteral("future");
        if (payment.isPaid() && payment.left() <= 0)
            state = QStringLiteral("paid");
        else if (payment.isOverdue(today))
            state = QStringLiteral("overdue");
        else if (i == next)
            state = QStringLiteral("next");
        else if (payment.dueDate < today)
            state = QStringLiteral("past");
        layout->addWidget(_row(payment, currencySymbol, state, today));
    }
    // Dates in a year whose transfers of days off are not known yet may still move.
    const bool undecreed = std::any_of(payments.begin(), payments.end(), [](const TaxPayment& payment) {
        return !TaxDeadlines::hasDecree(payment.dueDate.year());
    });
    if (undecreed) {
        auto* caveat = new QLabel(QStringLiteral("Сроки без учёта переносов выходных дней"), this);
        caveat->setObjectName(QStringLiteral("calendarCaveat"));
        caveat->setProperty("textRole", QStringLiteral("fieldLabel"));
        layout->addWidget(caveat);
    }
}

TaxCalendarCard::~TaxCalendarCard() = default;

qsizetype TaxCalendarCard::nextIndex(const QList<TaxPayment>& payments, QDate today)
{
    for (qsizetype i = 0; i < payments.size(); ++i) {
        const TaxPayment& payment = payments[i];
        if (payment.dueDate >= today && !(payment.isPaid() && payment.left() <= 0))
            return i;
    }
    return -1;
}

QWidget* TaxCalendarCard::_row(const TaxPayment& payment, const QString& symbol, const QString& state, QDate today)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("paymentRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 6, 0, 6);
    line->setSpacing(12);
    auto* date = new QLabel(payment.dueDate.toString(QStringLiteral("dd.MM.yyyy")), row);
    date->setObjectName(QStringLiteral("paymentDate"));
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    auto* what = new QLabel(payment.what(), row);
    what->setObjectName(QStringLiteral("paymentWhat"));
    what->setWordWrap(true);
    what->setAlignment(Qt::AlignLeft | Qt::AlignTop); // beside the date, however tall the row
    texts->addWidget(what);
    auto* amount = new QLabel(amountText(payment, symbol), row);
    amount->setObjectName(QStringLiteral("paymentAmount"));
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* label : {date, what, amount}) {
        // The theme mutes past ones (still readable), marks the next, the paid and the overdue ones.
        label->setProperty("paymentState", state);
    }
    if (state == QLatin1String("overdue")) {
        auto* late = new QLabel(NextPaymentCard::overdueText(payment.dueDate, today), row);
        late->setObjectName(QStringLiteral("paymentOverdue"));
        late->setProperty("paymentState", state);
        texts->addWidget(late);
    }
    if (payment.isPaid()) {
        auto* paid = new QLabel(paidText(payment, symbol), row);
        paid->setObjectName(QStringLiteral("paymentPaid"));
        paid->setProperty("paymentState", QStringLiteral("paid"));
        paid->setWordWrap(true); // "Оплачено … · осталось …" is longer than a narrow window
        texts->addWidget(paid);
    }
    texts->addStretch(1);
    line->addWidget(date, 0, Qt::AlignTop);
    line->addLayout(texts, 1);
    line->addWidget(amount, 0, Qt::AlignTop);
    line->addWidget(_menuButton(payment, row), 0, Qt::AlignTop);
    return row;
}

QWidget* TaxCalendarCard::_menuButton(const TaxPayment& payment, QWidget* row)
{
    QToolButton* button = Buttons::icon(Icons::moreVert, QStringLiteral("Действия"), row);
    button->setObjectName(QStringLiteral("paymentMenuButton"));
    if (!payment.isPayable()) {
        // Nothing to pay: hidden, its place kept so the amounts line up.
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        button->hide();
        return button;
    }
    auto* menu = new ActionMenu(button);
    if (payment.isPaid()) {
        connect(menu->addAction(QStringLiteral("Изменить оплату")), &QAction::triggered, this,
                [this, payment] { Q_EMIT markRequested(payment); });
        connect(menu->addAction(QStringLiteral("Снять отметку")), &QAction::triggered, this,
                [this, payment] { Q_EMIT unmarkRequested(payment); });
    } else {
        connect(menu->addAction(QStringLiteral("Отметить оплату")), &QAction::triggered, this,
                [this, payment] { Q_EMIT markRequested(payment); });
    }
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

QString TaxCalendarCard::amountText(const TaxPayment& payment, const QString& symbol)
{
    if (payment.isNotice())
        return QStringLiteral("—");
    // Advances above what a period or the year comes to: the line reduces them instead.
    if (payment.amount < 0)
        return QStringLiteral("к уменьшению ") + formatMoney(symbol, -payment.amount);
    return formatMoney(symbol, payment.amount);
}

QString TaxCalendarCard::paidText(const TaxPayment& payment, const QString& symbol)
{
    QString text =
        QStringLiteral("Оплачено %1 · %2")
            .arg(payment.paidOn.toString(QStringLiteral("dd.MM.yyyy")), formatMoney(symbol, payment.paidAmount));
    if (payment.left() > 0.005)
        text += QStringLiteral(" · осталось ") + formatMoney(symbol, payment.left());
    return text;
}
