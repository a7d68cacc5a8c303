#pragma once

#include "models/DashboardSummary.h"

#include <QWidget>

// The all-time income and expense side by side, of equal width.
class SummaryGrid final : public QWidget
{
    Q_OBJECT

public:
    explicit SummaryGrid(const DashboardSummary& summary, QWidget* parent = nullptr);
    ~SummaryGrid() override;
};
