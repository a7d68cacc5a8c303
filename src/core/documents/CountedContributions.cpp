#include "CountedContributions.h"

#include <cmath>

namespace {
const char16_t fixedPart[] = u"фиксированный размер";
const char16_t onePercentPart[] = u"1 % с дохода свыше 300 000 ₽";

QDate periodEnd(int year, int period)
{
    return QDate(year, 3 * period + 3, 1).addMonths(1).addDays(-1);
}
} // namespace

QList<IncomeBookContribution> CountedContributions::of(const UsnDeclaration& declaration)
{
    QList<IncomeBookContribution> rows;
    const QString period = QStringLiteral("%1 год").arg(declaration.year);
    double counted = 0; // the 1 % counted by the periods before
    bool fixedCounted = false;
    for (int index = 0; index < 4; ++index) {
        if (!declaration.periodEnded(index))
            continue;
        const UsnPeriod& figures = declaration.periods[index];
        QDate date = periodEnd(declaration.year, index);
        if (declaration.lastDay.isValid() && declaration.lastDay < date)
            date = declaration.lastDay;
        if (!fixedCounted && figures.fixedContributions > 0)
            rows << IncomeBookContribution{date, period, QString::fromUtf16(fixedPart), figures.fixedContributions};
        fixedCounted = true;
        const double change = figures.onePercent - counted;
        if (std::abs(change) >= 0.005)
            rows << IncomeBookContribution{date, period, QString::fromUtf16(onePercentPart), change};
        counted = figures.onePercent;
    }
    return rows;
}
