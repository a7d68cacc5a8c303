#include "OperationRowReader.h"

#include "data/readers/LedgerRows.h"
#include "data/readers/StoredCells.h"
#include "models/CurrencyRules.h"

#include <sqlite3.h>
#include <utility>

namespace {

// The listing's columns, in the order of its select list.
enum Column
{
    Id,
    Type,
    Amount,
    Description,
    Date,
    ProjectId,
    ProjectName,
    CategoryId,
    CategoryName,
    CurrencyCode,
    CurrencySymbol,
    Payer,
    AccountId,
    AccountName,
    RowRate
};

const char* const columnNames[] = {
    "id",           "operation_type", "amount",        "description",   "operation_date",  "project_id",
    "project_name", "category_id",    "category_name", "currency_code", "currency_symbol", "payer_type",
    "account_id",   "account_name",   "rate_to_base"};

constexpr int seenCurrenciesKept = 32; // beyond that, rows do not share a few currencies

} // namespace

OperationRowReader::OperationRowReader(double baseRate)
    : m_baseRate(CurrencyRules::isRateUsable(baseRate) ? baseRate : 1.0), m_rows(m_baseRate)
{}

void OperationRowReader::read(sqlite3_stmt* row)
{
    if (sqlite3_column_type(row, Id) != SQLITE_INTEGER)
        _fail(row, Id);
    OperationRows::NewRow fields;
    fields.id = sqlite3_column_int64(row, Id);
    fields.kind = _kind(row);
    const int amountType = sqlite3_column_type(row, Amount);
    if (amountType != SQLITE_INTEGER && amountType != SQLITE_FLOAT)
        _fail(row, Amount);
    fields.amount = sqlite3_column_double(row, Amount);
    std::optional<QByteArrayView> description;
    if (sqlite3_column_type(row, Description) != SQLITE_NULL) {
        if (sqlite3_column_type(row, Description) != SQLITE_TEXT)
            _fail(row, Description);
        description = StoredCells::bytes(row, Description);
    }
    fields.julianDay = _julianDay(row);
    fields.project = _named(row, ProjectId, ProjectName, m_projects, &OperationRows::addProject);
    fields.category = _named(row, CategoryId, CategoryName, m_categories, &OperationRows::addCategory);
    fields.currency = _currency(row);
    fields.payerType = _payer(row);
    fields.account = _account(row);
    m_rows.append(fields, description);
}

OperationRows OperationRowReader::finish()
{
    m_rows.squeeze();
    return std::exchange(m_rows, OperationRows(m_baseRate));
}

void OperationRowReader::_fail(sqlite3_stmt* row, int column) const
{
    LedgerRows::fail(sqlite3_column_int64(row, Id), QLatin1String(columnNames[column]));
}

QString OperationRowReader::_text(sqlite3_stmt* row, int column) const
{
    if (sqlite3_column_type(row, column) != SQLITE_TEXT)
        _fail(row, column);
    return QString::fromUtf8(StoredCells::bytes(row, column));
}

OperationKind OperationRowReader::_kind(sqlite3_stmt* row) const
{
    const std::optional<OperationKind> kind = StoredCells::kind(row, Type);
    if (!kind)
        _fail(row, Type);
    return *kind;
}

std::optional<PayerType> OperationRowReader::_payer(sqlite3_stmt* row) const
{
    const int type = sqlite3_column_type(row, Payer);
    if (type != SQLITE_NULL && type != SQLITE_TEXT)
        _fail(row, Payer);
    return StoredCells::payer(row, Payer);
}

quint32 OperationRowReader::_named(sqlite3_stmt* row, int idColumn, int nameColumn, QHash<qint64, quint32>& numbers,
                                   quint32 (OperationRows::*add)(qint64, const QString&))
{
    // Within one listing a row id always names the same row, so its name is read once.
    const qint64 id = sqlite3_column_int64(row, idColumn);
    const auto found = numbers.constFind(id);
    if (found != numbers.constEnd())
        return *found;
    return *numbers.insert(id, (m_rows.*add)(id, _text(row, nameColumn)));
}

quint32 OperationRowReader::_currency(sqlite3_stmt* row)
{
    if (sqlite3_column_type(row, CurrencyCode) != SQLITE_TEXT)
        _fail(row, CurrencyCode);
    if (sqlite3_column_type(row, CurrencySymbol) != SQLITE_TEXT)
        _fail(row, CurrencySymbol);
    // The conversion rule of every sum: the row currency's rate, else the base currency's.
    const int rateType = sqlite3_column_type(row, RowRate);
    const double rowRate =
        rateType == SQLITE_INTEGER || rateType == SQLITE_FLOAT ? sqlite3_column_double(row, RowRate) : 0;
    const double rate = CurrencyRules::isRateUsable(rowRate) ? rowRate : m_baseRate;
    const QByteArrayView code = StoredCells::bytes(row, CurrencyCode);
    const QByteArrayView symbol = StoredCells::bytes(row, CurrencySymbol);
    for (const SeenCurrency& seen : std::as_const(m_currencies)) {
        if (seen.rate == rate && seen.code == code && seen.symbol == symbol)
            return seen.number;
    }
    const quint32 number = m_rows.addCurrency(QString::fromUtf8(code), QString::fromUtf8(symbol), rate);
    if (m_currencies.size() < seenCurrenciesKept)
        m_currencies.append({code.toByteArray(), symbol.toByteArray(), rate, number});
    return number;
}

std::optional<quint32> OperationRowReader::_account(sqlite3_stmt* row)
{
    if (sqlite3_column_type(row, AccountId) == SQLITE_NULL)
        return std::nullopt;
    if (sqlite3_column_type(row, AccountId) != SQLITE_INTEGER)
        _fail(row, AccountId);
    const qint64 id = sqlite3_column_int64(row, AccountId);
    const auto found = m_accounts.constFind(id);
    if (found != m_accounts.constEnd())
        return *found;
    std::optional<QString> name;
    if (sqlite3_column_type(row, AccountName) != SQLITE_NULL)
        name = _text(row, AccountName);
    return *m_accounts.insert(id, m_rows.addAccount(id, name));
}

qint32 OperationRowReader::_julianDay(sqlite3_stmt* row) const
{
    const QDate date = StoredCells::date(row, Date);
    if (!date.isValid() || !OperationRows::holds(date))
        _fail(row, Date);
    return qint32(date.toJulianDay());
}
