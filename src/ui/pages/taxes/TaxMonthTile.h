#pragma once

#include "models/MonthlyTaxReport.h"

#include <QWidget>

// One month of the year's breakdown; greyed out when nothing happened in it.
class TaxMonthTile final : public QWidget
{
    Q_OBJECT

public:
    TaxMonthTile(const MonthlyTaxReport& row, const QString& symbol, QWidget* parent = nullptr);
    ~TaxMonthTile() override;
};
