#include "TaxPaymentMarks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {
const QString yearKey = QStringLiteral("year");
const QString kindKey = QStringLiteral("kind");
const QString periodKey = QStringLiteral("period");
const QString dateKey = QStringLiteral("date");
const QString amountKey = QStringLiteral("amount");

std::optional<TaxPaymentMark> markOf(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue year = object.value(yearKey);
    const QJsonValue amount = object.value(amountKey);
    TaxPaymentMark mark{static_cast<int>(year.toInteger()), object.value(kindKey).toString(),
                        object.value(periodKey).toString(),
                        QDate::fromString(object.value(dateKey).toString(), Qt::ISODate), amount.toDouble()};
    const bool wholeYear = year.isDouble() && year.toDouble() == mark.year && mark.year >= 1 && mark.year <= 9998;
    if (!value.isObject() || !wholeYear || mark.kind.isEmpty() || mark.period.isEmpty() || !mark.date.isValid() ||
        !amount.isDouble() || !std::isfinite(mark.amount) || mark.amount <= 0)
        return std::nullopt;
    return mark;
}
} // namespace

std::optional<QList<TaxPaymentMark>> TaxPaymentMarks::parse(const QString& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isArray())
        return std::nullopt;
    QList<TaxPaymentMark> marks;
    for (const QJsonValue& value : document.array()) {
        const std::optional<TaxPaymentMark> mark = markOf(value);
        if (!mark)
            return std::nullopt;
        marks = with(marks, *mark);
    }
    return marks;
}

QString TaxPaymentMarks::toJson(const QList<TaxPaymentMark>& marks)
{
    QJsonArray array;
    for (const TaxPaymentMark& mark : marks) {
        array.append(QJsonObject{{yearKey, mark.year},
                                 {kindKey, mark.kind},
                                 {periodKey, mark.period},
                                 {dateKey, mark.date.toString(Qt::ISODate)},
                                 {amountKey, mark.amount}});
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QList<TaxPaymentMark> TaxPaymentMarks::with(QList<TaxPaymentMark> marks, const TaxPaymentMark& mark)
{
    marks = without(marks, mark);
    marks.append(mark);
    return marks;
}

QList<TaxPaymentMark> TaxPaymentMarks::without(QList<TaxPaymentMark> marks, const TaxPaymentMark& payment)
{
    marks.removeIf([&](const TaxPaymentMark& mark) { return mark.sameAs(payment); });
    return marks;
}

void TaxPaymentMarks::apply(QList<TaxPayment>& payments, int year, const QList<TaxPaymentMark>& marks)
{
    for (TaxPayment& payment : payments) {
        if (!payment.isPayable())
            continue;
        const TaxPaymentMark key{year, payment.kind, payment.periodCode, {}, 0};
        for (const TaxPaymentMark& mark : marks) {
            if (mark.sameAs(key)) {
                payment.paidOn = mark.date;
                payment.paidAmount = mark.amount;
            }
        }
    }
}
