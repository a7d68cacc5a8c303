#pragma once

#include "models/TaxReport.h"

#include <QFrame>

// The year's tax in large type on the primary-container panel, with income, base and (under
// УСН) contributions as chips.
class TaxHero final : public QFrame
{
    Q_OBJECT

public:
    explicit TaxHero(const TaxReport& report, QWidget* parent = nullptr);
    ~TaxHero() override;

    QStringList chipTexts() const;
};
