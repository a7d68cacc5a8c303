#pragma once

#include "models/TaxPayment.h"
#include "widgets/Card.h"

#include <optional>

// The top of the taxes page: the payment the user has to make next (an overdue one first, in the
// error colour), what for and by when, or that the year has none left.
class NextPaymentCard final : public Card
{
    Q_OBJECT

public:
    NextPaymentCard(int year, const std::optional<TaxPayment>& payment, const QString& currencySymbol, QDate today,
                    QWidget* parent = nullptr);
    ~NextPaymentCard() override;

    // "сегодня", "завтра", "через 12 дней".
    static QString whenText(QDate due, QDate today);
    // "Просрочено на 34 дня".
    static QString overdueText(QDate due, QDate today);
};
