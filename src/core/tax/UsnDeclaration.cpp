#include "UsnDeclaration.h"

#include "UsnEnd.h"

#include <algorithm>

namespace {
using Kind = UsnDeclarationLine::Kind;

const char16_t* const periodNames[] = {u"первый квартал", u"полугодие", u"девять месяцев", u"год"};

QString periodName(int period)
{
    return QString::fromUtf16(periodNames[period]);
}

UsnDeclarationLine amountLine(const QString& section, int code, const QString& label, double amount)
{
    return {section, QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')), label, Kind::Amount, amount, {}};
}

// A reporting period's advance as the pair of lines "to pay" and "to reduce".
QList<UsnDeclarationLine> advanceLines(const QString& section, int payCode, int period, double advance)
{
    QList<UsnDeclarationLine> lines{amountLine(section, payCode,
                                               QStringLiteral("Авансовый платёж к уплате за ") + periodName(period),
                                               std::max(0.0, advance))};
    if (period > 0) {
        lines << amountLine(section, payCode + 10,
                            QStringLiteral("Авансовый платёж к уменьшению за ") + periodName(period),
                            std::max(0.0, -advance));
    }
    return lines;
}
} // namespace

UsnDeclaration UsnDeclaration::of(const TaxReport& report, const TaxSettings& settings)
{
    UsnDeclaration declaration;
    declaration.year = report.year;
    declaration.regime = report.regime;
    if (report.regime != TaxRegime::Usn6 && report.regime != TaxRegime::Usn15)
        return declaration;
    declaration.periods = UsnPeriods::compute(report, settings);
    if (const std::optional<UsnEnd> end = UsnEnd::of(report, settings))
        declaration.lastDay = end->lastDay;
    declaration.ratePercent = UsnPeriods::rate(settings) * 100;
    if (settings.usnRatePercent)
        declaration.rateBasis = settings.usnRateBasis;
    // Each advance is the period's cumulative tax less the advances computed before it, a
    // decrease reducing them (НК РФ ст. 346.21 пп. 3–5; lines 040/050 and 070/080 of the form).
    // A period that did not end under УСН has none: its tax is the year's (ст. 346.21 п. 7).
    double computed = 0;
    for (int period = 0; period < 3 && declaration.periodEnded(period); ++period) {
        declaration.advances[period] = declaration.periods[period].tax - computed;
        computed += declaration.advances[period];
    }
    const UsnPeriod& year = declaration.periods[3];
    declaration.yearDue = UsnPeriods::yearTax(report, year) - computed;
    declaration.minimumTaxApplies = report.regime == TaxRegime::Usn15 && UsnPeriods::minimumTax(year) > year.tax;
    return declaration;
}

bool UsnDeclaration::periodEnded(int period) const
{
    const QDate periodEnd = QDate(year, 3 * period + 3, 1).addMonths(1).addDays(-1);
    return period == 3 || !lastDay.isValid() || periodEnd <= lastDay;
}

QList<UsnDeclarationLine> UsnDeclaration::lines(const QString& oktmo) const
{
    if (regime == TaxRegime::Usn6)
        return _section1(oktmo) + _section211();
    if (regime == TaxRegime::Usn15)
        return _section1(oktmo) + _section22();
    return {};
}

QList<UsnDeclarationLine> UsnDeclaration::_section1(const QString& oktmo) const
{
    const QString section = regime == TaxRegime::Usn6 ? QStringLiteral("1.1") : QStringLiteral("1.2");
    QList<UsnDeclarationLine> lines;
    for (int period = 0; period < 3; ++period) {
        const int oktmoCode = period == 0 ? 10 : 30 * period;
        lines << UsnDeclarationLine{section,
                                    QStringLiteral("%1").arg(oktmoCode, 3, 10, QLatin1Char('0')),
                                    QStringLiteral("Код по ОКТМО"),
                                    Kind::Text,
                                    0,
                                    oktmo};
        lines << advanceLines(section, period == 0 ? 20 : 40 + 30 * (period - 1), period, advances[period]);
    }
    lines << UsnDeclarationLine{section, QStringLiteral("090"), QStringLiteral("Код по ОКТМО"), Kind::Text, 0, oktmo};
    // 15 %: the minimum tax goes into line 120 instead of the tax into line 100 (НК РФ ст. 346.18
    // п. 6); what the advances paid above either is reduced in line 110.
    const bool minimum = minimumTaxApplies;
    lines << amountLine(section, 100, QStringLiteral("Налог к доплате за год"), minimum ? 0 : std::max(0.0, yearDue));
    lines << amountLine(section, 110, QStringLiteral("Налог к уменьшению за год"), std::max(0.0, -yearDue));
    if (regime == TaxRegime::Usn15)
        lines << amountLine(section, 120, QStringLiteral("Минимальный налог к уплате за год"),
                            minimum ? std::max(0.0, yearDue) : 0);
    return lines;
}

QList<UsnDeclarationLine> UsnDeclaration::_cumulative(const QString& section, int first, const QString& label,
                                                      double (*figure)(const UsnPeriod&)) const
{
    QList<UsnDeclarationLine> lines;
    for (int period = 0; period < 4; ++period)
        lines << amountLine(section, first + period, label + QStringLiteral(" за ") + periodName(period),
                            periodEnded(period) ? figure(periods[period]) : 0);
    return lines;
}

QList<UsnDeclarationLine> UsnDeclaration::_contributionParts(const QString& section, const UsnPeriod& period) const
{
    // From the declaration for 2025 the form shows a sole trader's own contributions as the
    // fixed part and the 1 % apart. The parts make up the line they detail: under 6 % line 140
    // holds only what reduced the tax, so where the tax was smaller the fixed part counts first and
    // the 1 % takes what is left.
    if (year < 2025)
        return {};
    double fixed = period.fixedContributions;
    double onePercent = period.onePercent;
    if (regime == TaxRegime::Usn6 && period.reduction < UsnPeriods::wholeRoubles(period.contributions())) {
        fixed = std::min(fixed, period.reduction);
        onePercent = period.reduction - fixed;
    }
    return {{section, {}, QStringLiteral("в том числе фиксированные взносы"), Kind::Part, fixed, {}},
            {section,
             {},
             QStringLiteral("в том числе 1 % с дохода свыше 300 000 ₽"),
             Kind::Part,
             onePercent,
             {}}};
}

QList<UsnDeclarationLine> UsnDeclaration::_rates(const QString& section, int first) const
{
    QList<UsnDeclarationLine> lines;
    for (int period = 0; period < 4; ++period) {
        lines << UsnDeclarationLine{section,
                                    QString::number(first + period),
                                    QStringLiteral("Ставка налога за ") + periodName(period),
                                    Kind::Rate,
                                    ratePercent,
                                    {}};
    }
    // Line 124 / 264: a region's lower rate names its law (article, point, subpoint).
    if (!rateBasis.isEmpty())
        lines << UsnDeclarationLine{section,
                                    QString::number(first + 4),
                                    QStringLiteral("Обоснование применения пониженной ставки"),
                                    Kind::Text,
                                    0,
                                    rateBasis};
    return lines;
}

QList<UsnDeclarationLine> UsnDeclaration::_section211() const
{
    const QString section = QStringLiteral("2.1.1");
    // Line 102, sign "2": a sole trader who pays nothing to individuals.
    QList<UsnDeclarationLine> lines{{section, QStringLiteral("102"), QStringLiteral("Признак налогоплательщика"),
                                     Kind::Text, 0, QStringLiteral("2")}};
    lines << _cumulative(section, 110, QStringLiteral("Доходы"), [](const UsnPeriod& p) { return p.income; });
    lines << _rates(section, 120);
    lines << _cumulative(section, 130, QStringLiteral("Исчисленный налог"),
                         [](const UsnPeriod& p) { return p.taxComputed; });
    for (int period = 0; period < 4; ++period) {
        const UsnPeriod figures = periodEnded(period) ? periods[period] : UsnPeriod();
        lines << amountLine(section, 140 + period,
                            QStringLiteral("Страховые взносы, уменьшающие налог, за ") + periodName(period),
                            figures.reduction);
        lines << _contributionParts(section, figures);
    }
    return lines;
}

QList<UsnDeclarationLine> UsnDeclaration::_section22() const
{
    const QString section = QStringLiteral("2.2");
    QList<UsnDeclarationLine> lines =
        _cumulative(section, 210, QStringLiteral("Доходы"), [](const UsnPeriod& p) { return p.income; });
    for (int period = 0; period < 4; ++period) {
        const UsnPeriod figures = periodEnded(period) ? periods[period] : UsnPeriod();
        // The year's line also holds the year before's minimum tax difference (НК РФ ст. 346.18
        // п. 6), which the reporting periods do not.
        lines << amountLine(section, 220 + period, QStringLiteral("Расходы за ") + periodName(period),
                            figures.declaredExpense());
        lines << _contributionParts(section, figures);
    }
    // ст. 346.18 п. 7: the losses of past years reduce the year's base only.
    lines << amountLine(section, 230, QStringLiteral("Убыток прошлых лет, уменьшающий базу"), periods[3].lossUsed);
    lines << _cumulative(section, 240, QStringLiteral("Налоговая база"), [](const UsnPeriod& p) { return p.base; });
    lines << _cumulative(section, 250, QStringLiteral("Убыток"), [](const UsnPeriod& p) { return p.loss; });
    lines << _rates(section, 260);
    lines << _cumulative(section, 270, QStringLiteral("Исчисленный налог"), [](const UsnPeriod& p) { return p.tax; });
    lines << amountLine(section, 280, QStringLiteral("Минимальный налог"), UsnPeriods::minimumTax(periods[3]));
    return lines;
}
