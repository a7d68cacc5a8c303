#include "IncomeBookReader.h"

#include "Clock.h"
#include "CurrencyTable.h"
#include "LedgerRows.h"
#include "OwnDetailsTable.h"
#include "SqlRows.h"
#include "TaxQueries.h"
#include "TaxSettingsTable.h"
#include "TaxYearReader.h"
#include "async/AppError.h"
#include "async/AppLog.h"
#include "models/OperationKind.h"
#include "tax/UsnPeriods.h"

#include <SQLiteCpp/Statement.h>
#include <algorithm>

namespace {
QString contributionWhat(const QString& kind)
{
    return kind == QLatin1String("contributions_fixed")
               ? QStringLiteral("Фиксированные страховые взносы ИП")
               : QStringLiteral("Страховые взносы ИП 1 % с дохода свыше 300 000 ₽");
}

// Which part of the year's contributions, as section IV's period column names it.
QString contributionPart(const QString& kind)
{
    return kind == QLatin1String("contributions_fixed") ? QStringLiteral("фиксированный размер")
                                                        : QStringLiteral("1 % с дохода свыше 300 000 ₽");
}

bool isContribution(const TaxPaymentMark& mark)
{
    return mark.kind.startsWith(QLatin1String("contributions_"));
}
} // namespace

IncomeBook IncomeBookReader::read(SQLite::Database& db, int year)
{
    TaxYearReader::requireYear(year);
    const TaxSettings settings = TaxSettingsTable::read(db, year);
    if (settings.regime != TaxRegime::Usn6 && settings.regime != TaxRegime::Usn15)
        throw AppError(QStringLiteral("Книгу учёта доходов и расходов ведут только на УСН"));
    const Currency ruble = CurrencyTable::ruble(db); // the book is kept in roubles, whatever the base
    IncomeBook book;
    book.year = year;
    book.regime = settings.regime;
    book.taxpayerName = settings.taxpayerName;
    book.inn = settings.inn;
    const OwnDetails details = OwnDetailsTable::read(db);
    book.address = details.address;
    book.bankAccounts = details.bankLine();
    book.made = Clock::now().date();
    book.entries = _entries(db, year, settings.regime, ruble);
    _addContributions(db, book);
    if (settings.regime == TaxRegime::Usn15)
        book.previousMinimumDifference = _previousMinimumDifference(db, year);
    return book;
}

QList<IncomeBookEntry> IncomeBookReader::_entries(SQLite::Database& db, int year, TaxRegime regime,
                                                  const Currency& ruble)
{
    LedgerRows::requireDatedRows(db);
    SQLite::Statement query(db, TaxQueries::bookSql().toStdString());
    SqlRows::bindAll(query, {CurrencyTable::baseCodeParameter(CurrencyTable::baseCurrency(db)),
                             CurrencyTable::baseCodeParameter(ruble), QStringLiteral("%1-01-01").arg(year),
                             QStringLiteral("%1-01-01").arg(year + 1)});
    QList<IncomeBookEntry> entries;
    while (query.executeStep()) {
        const QVariantMap row = SqlRows::toMap(query);
        const qint64 id = row.value(QStringLiteral("id")).toLongLong();
        LedgerRows::amount(id, row.value(QStringLiteral("amount")));
        const QDate date = LedgerRows::date(id, row.value(QStringLiteral("operation_date")));
        if (date.year() != year)
            LedgerRows::fail(id, QStringLiteral("operation_date"));
        const bool income =
            operationKindFromStorage(row.value(QStringLiteral("operation_type")).toString()) == OperationKind::Income;
        // Under 6 % the book has no expenses (its column 5 is for 15 % only).
        if (!income && regime == TaxRegime::Usn6)
            continue;
        entries << IncomeBookEntry::ofOperation(date, row.value(QStringLiteral("description")).toString(),
                                                row.value(QStringLiteral("category_name")).toString(),
                                                row.value(QStringLiteral("project_name")).toString(), income,
                                                row.value(QStringLiteral("amount_in_base")).toDouble());
    }
    return entries;
}

void IncomeBookReader::_addContributions(SQLite::Database& db, IncomeBook& book)
{
    for (const TaxPaymentMark& mark : TaxYearReader::marks(db)) {
        if (!isContribution(mark))
            continue;
        const QString period = QStringLiteral("%1 год").arg(mark.year);
        if (book.regime == TaxRegime::Usn6 && mark.year == book.year) {
            // Section IV: the contributions for the year reduce its tax whenever they are paid
            // (НК РФ ст. 346.21 п. 3.1).
            book.contributions << IncomeBookContribution{mark.date, period, contributionPart(mark.kind), mark.amount};
        } else if (book.regime == TaxRegime::Usn15 && mark.date.year() == book.year) {
            // Section I: an expense of the year it was paid in (НК РФ ст. 346.17 п. 2 пп. 3).
            IncomeBookEntry entry;
            entry.date = mark.date;
            entry.document = mark.date.toString(QStringLiteral("dd.MM.yyyy"));
            entry.content = contributionWhat(mark.kind) + QStringLiteral(" за ") + period;
            entry.expense = mark.amount;
            book.entries << entry;
        }
    }
    const auto byDate = [](const auto& a, const auto& b) { return a.date < b.date; };
    std::stable_sort(book.entries.begin(), book.entries.end(), byDate);
    std::stable_sort(book.contributions.begin(), book.contributions.end(), byDate);
}

double IncomeBookReader::_previousMinimumDifference(SQLite::Database& db, int year)
{
    // The minimum tax of the year before counts in this year's expenses only when it was paid: its
    // year line is marked paid (НК РФ ст. 346.18 п. 6). An unreadable year counts as not known.
    if (year <= 1)
        return 0;
    try {
        const TaxReport previous = TaxYearReader::report(db, year - 1);
        const TaxSettings settings = TaxSettingsTable::read(db, year - 1);
        const UsnPeriod whole = UsnPeriods::compute(previous, settings)[3];
        const double minimum = UsnPeriods::minimumTax(whole);
        const QList<TaxPayment> calendar = TaxYearReader::calendar(db, year - 1, previous);
        const bool paid = std::any_of(calendar.begin(), calendar.end(), [](const TaxPayment& payment) {
            return payment.kind == QLatin1String("usn_tax") && payment.isPaid();
        });
        return previous.regime == TaxRegime::Usn15 && paid && minimum > whole.tax ? minimum - whole.tax : 0;
    } catch (const AppError& error) {
        qCWarning(appLog) << "The minimum tax of" << year - 1 << "is unknown for the book:" << error.message();
        return 0;
    }
}
