#pragma once

#include "models/TaxPayment.h"
#include "widgets/Card.h"

#include <QDate>

// "Платежи <год>": each due date with what is due and how much; past ones dimmed, paid ones with
// the day and amount paid, the next one still to pay highlighted. A payment's ⋮ menu marks it
// paid, changes the mark or removes it.
class TaxCalendarCard final : public Card
{
    Q_OBJECT

public:
    TaxCalendarCard(int year, const QList<TaxPayment>& payments, const QString& currencySymbol, QDate today,
                    QWidget* parent = nullptr);
    ~TaxCalendarCard() override;

    // Its amount as shown: "—" for a notice, "к уменьшению …" for a reduction.
    static QString amountText(const TaxPayment& payment, const QString& symbol);
    // Under a paid one: "Оплачено 27.04.2026 · 90 000,00 ₽", and what is left of a partial payment.
    static QString paidText(const TaxPayment& payment, const QString& symbol);
    // The row highlighted as the next: the first from `today` on that is not paid in full.
    static qsizetype nextIndex(const QList<TaxPayment>& payments, QDate today);

Q_SIGNALS:
    void markRequested(const TaxPayment& payment); // "Отметить оплату" or "Изменить оплату"
    void unmarkRequested(const TaxPayment& payment); // "Снять отметку"

private:
    QWidget* _row(const TaxPayment& payment, const QString& symbol, const QString& state, QDate today);
    QWidget* _menuButton(const TaxPayment& payment, QWidget* row);
};
