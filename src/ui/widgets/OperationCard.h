#pragma once

#include "models/Operation.h"

#include <QWidget>

// One operation drawn as in the ledger's list, without actions: for short lists outside the
// ledger (the home page's latest operations).
class OperationCard final : public QWidget
{
    Q_OBJECT

public:
    explicit OperationCard(const Operation& operation, QWidget* parent = nullptr);
    ~OperationCard() override;

    const Operation& operation() const { return m_operation; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Operation m_operation;
};
