#include "NextPaymentCard.h"

#include "format/AppFormat.h"
#include "theme/Icons.h"
#include "widgets/GlyphLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QLabel* label(const QString& text, const QString& name, const QString& role, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setProperty("textRole", role);
    label->setWordWrap(true);
    return label;
}
} // namespace

NextPaymentCard::NextPaymentCard(int year, const std::optional<TaxPayment>& payment, const QString& currencySymbol,
                                 QDate today, QWidget* parent)
    : Card(parent)
{
    setObjectName(QStringLiteral("nextPaymentCard"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(16);
    layout->addWidget(new GlyphLabel(Icons::eventAvailable, 28, GlyphLabel::Tone::Primary, this), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    layout->addLayout(texts, 1);
    texts->addWidget(label(QStringLiteral("Ближайший платёж"), QStringLiteral("nextPaymentTitle"),
                           QStringLiteral("fieldLabel"), this));
    if (!payment) {
        texts->addWidget(label(QStringLiteral("Платежей в %1 больше нет").arg(year), QStringLiteral("nextPaymentWhat"),
                               QStringLiteral("titleMedium"), this));
        return;
    }
    texts->addWidget(label(payment->what(), QStringLiteral("nextPaymentWhat"), QStringLiteral("titleMedium"), this));
    const bool overdue = payment->isOverdue(today);
    QString due = QStringLiteral("до ") + payment->dueDate.toString(QStringLiteral("dd.MM.yyyy"));
    if (!overdue)
        due += QStringLiteral(" · ") + whenText(payment->dueDate, today);
    if (payment->isPaid())
        due += QStringLiteral(" · оплачено ") + formatMoney(currencySymbol, payment->paidAmount);
    texts->addWidget(label(due, QStringLiteral("nextPaymentDate"), QStringLiteral("muted"), this));
    if (overdue) {
        QLabel* late = label(overdueText(payment->dueDate, today), QStringLiteral("nextPaymentOverdue"),
                             QStringLiteral("body"), this);
        late->setProperty("paymentState", QStringLiteral("overdue"));
        texts->addWidget(late);
        // НК РФ ст. 75: a penalty accrues for each calendar day of delay; the app does not compute it.
        texts->addWidget(label(QStringLiteral("За каждый день просрочки начисляются пени (НК РФ ст. 75)"),
                               QStringLiteral("penaltyNote"), QStringLiteral("fieldLabel"), this));
    }
    if (payment->isNotice())
        return;
    auto* amount = new QLabel(formatMoney(currencySymbol, payment->left()), this);
    amount->setObjectName(QStringLiteral("nextPaymentAmount"));
    amount->setProperty("textRole", QStringLiteral("hero"));
    if (overdue)
        amount->setProperty("paymentState", QStringLiteral("overdue"));
    layout->addWidget(amount, 0, Qt::AlignVCenter | Qt::AlignRight);
}

NextPaymentCard::~NextPaymentCard() = default;

QString NextPaymentCard::whenText(QDate due, QDate today)
{
    const qint64 left = today.daysTo(due);
    if (left == 0)
        return QStringLiteral("сегодня");
    if (left == 1)
        return QStringLiteral("завтра");
    return QStringLiteral("через %1 %2")
        .arg(left)
        .arg(countForm(left, QStringLiteral("день"), QStringLiteral("дня"), QStringLiteral("дней")));
}

QString NextPaymentCard::overdueText(QDate due, QDate today)
{
    const qint64 days = due.daysTo(today);
    return QStringLiteral("Просрочено на %1 %2")
        .arg(days)
        .arg(countForm(days, QStringLiteral("день"), QStringLiteral("дня"), QStringLiteral("дней")));
}
