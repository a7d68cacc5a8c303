#pragma once

#include "models/RecurringOperation.h"
#include "widgets/RowCard.h"

#include <functional>

// One monthly template: a repeat badge in the kind's colour, the description (else the
// category), when it falls due with its project and category, and the signed amount; a click
// edits it, its menu edits or deletes it.
class RecurringOperationCard final : public RowCard
{
    Q_OBJECT

public:
    RecurringOperationCard(const RecurringOperation& recurring, std::function<void()> onEdit,
                           std::function<void()> onDelete, QWidget* parent = nullptr);
    ~RecurringOperationCard() override;

    static QString title(const RecurringOperation& recurring);
    static QString subtitle(const RecurringOperation& recurring);
    static QString amountText(const RecurringOperation& recurring);
};
