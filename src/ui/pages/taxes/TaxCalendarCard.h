#pragma once

#include "models/TaxPayment.h"
#include "widgets/Card.h"

#include <QDate>

// "Платежи <год>": each due date with what is due and how much; past ones dimmed, the next one
// highlighted.
class TaxCalendarCard final : public Card
{
    Q_OBJECT

public:
    TaxCalendarCard(int year, const QList<TaxPayment>& payments, const QString& currencySymbol, QDate today,
                    QWidget* parent = nullptr);
    ~TaxCalendarCard() override;

    // What a payment is, as its row says: "Аванс УСН за 1 квартал 2025".
    static QString what(const TaxPayment& payment);
    // Its amount as shown: "—" for a notice, "к уменьшению …" for a year's tax below zero.
    static QString amountText(const TaxPayment& payment, const QString& symbol);
};
