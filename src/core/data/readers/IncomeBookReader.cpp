#include "IncomeBookReader.h"

#include "async/AppError.h"
#include "async/AppLog.h"
#include "data/Clock.h"
#include "data/SqlRows.h"
#include "data/readers/LedgerRows.h"
#include "data/readers/TaxQueries.h"
#include "data/readers/TaxYearReader.h"
#include "data/tables/CurrencyTable.h"
#include "data/tables/OwnDetailsTable.h"
#include "data/tables/TaxSettingsTable.h"
#include "documents/CountedContributions.h"
#include "models/OperationKind.h"
#include "tax/UsnDeclaration.h"
#include "tax/UsnEnd.h"

#include <SQLiteCpp/Statement.h>
#include <algorithm>

namespace {
// The content of a contribution's row in section I (15 %).
QString contributionContent(const IncomeBookContribution& contribution)
{
    return QStringLiteral("Страховые взносы ИП (%1) за %2").arg(contribution.what, contribution.period);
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
    // The book and the declaration count the same: the contributions where the declaration
    // counts them, the months under УСН only, what the years before carried.
    const TaxReport report = TaxYearReader::report(db, year);
    const UsnDeclaration declaration = UsnDeclaration::of(report, settings);
    book.entries = _entries(db, year, settings.regime, ruble, UsnEnd::lastMonthOf(report, settings));
    _addContributions(book, CountedContributions::of(declaration));
    if (settings.regime == TaxRegime::Usn15) {
        book.previousMinimumDifference = declaration.periods[3].earlierMinimumTax;
        book.lossesAtStart = report.usnCarry.losses;
        book.lossUsed = declaration.periods[3].lossUsed;
        book.lossesCarriedOn = TaxYearReader::usnCarriedOn(db, report).losses;
    }
    return book;
}

QList<IncomeBookEntry> IncomeBookReader::_entries(SQLite::Database& db, int year, TaxRegime regime,
                                                  const Currency& ruble, int lastMonth)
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
        // Under 6 % the book has no expenses (its column 5 is for 15 % only); after УСН ended
        // within the year the book has nothing more.
        if ((!income && regime == TaxRegime::Usn6) || date.month() > lastMonth)
            continue;
        entries << IncomeBookEntry::ofOperation(date, row.value(QStringLiteral("description")).toString(),
                                                row.value(QStringLiteral("category_name")).toString(),
                                                row.value(QStringLiteral("project_name")).toString(), income,
                                                row.value(QStringLiteral("amount_in_base")).toDouble(),
                                                row.value(QStringLiteral("document_number")).toString(),
                                                row.value(QStringLiteral("client_name")).toString());
    }
    return entries;
}

void IncomeBookReader::_addContributions(IncomeBook& book, const QList<IncomeBookContribution>& contributions)
{
    if (book.regime == TaxRegime::Usn6) {
        // Section IV: what reduces the tax, in the period the declaration reduces it in.
        book.contributions = contributions;
        return;
    }
    // Section I: an expense of the period the declaration counts it in.
    for (const IncomeBookContribution& contribution : contributions) {
        IncomeBookEntry entry;
        entry.date = contribution.date;
        entry.document = contribution.date.toString(QStringLiteral("dd.MM.yyyy"));
        entry.content = contributionContent(contribution);
        entry.expense = contribution.amount;
        book.entries << entry;
    }
    std::stable_sort(book.entries.begin(), book.entries.end(),
                     [](const IncomeBookEntry& a, const IncomeBookEntry& b) { return a.date < b.date; });
}
