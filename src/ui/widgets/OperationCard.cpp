#include "OperationCard.h"

#include "OperationCardPainter.h"

#include <QPainter>

OperationCard::OperationCard(const Operation& operation, QWidget* parent) : QWidget(parent), m_operation(operation)
{
    setObjectName(QStringLiteral("operationCard"));
    setFixedHeight(ListCardPainter::cardHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(OperationCardPainter::title(operation) + QStringLiteral(", ") +
                      OperationCardPainter::amountText(operation));
}

OperationCard::~OperationCard() = default;

QSize OperationCard::sizeHint() const
{
    return {320, ListCardPainter::cardHeight};
}

void OperationCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    OperationCardPainter::paint(&painter, rect(), m_operation, {});
}
