#include "OperationRowReader.h"

#include "LedgerRows.h"
#include "models/CurrencyRules.h"

#include <cstring>
#include <sqlite3.h>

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

constexpr int repeatedTextsKept = 32; // beyond that, a column is not one of few values

bool equalsAscii(sqlite3_stmt* row, int column, const char* text)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return sqlite3_column_bytes(row, column) == int(std::strlen(text)) &&
           std::strncmp(bytes, text, std::strlen(text)) == 0;
}

int digits(const unsigned char* text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

OperationRowReader::OperationRowReader(double baseRate)
    : m_baseRate(CurrencyRules::isRateUsable(baseRate) ? baseRate : 1.0)
{}

void OperationRowReader::read(sqlite3_stmt* row, Operation& op)
{
    if (sqlite3_column_type(row, Id) != SQLITE_INTEGER)
        _fail(row, Id);
    op.id = sqlite3_column_int64(row, Id);
    // The kind in any letter case; the common stored forms are told without making a text.
    if (sqlite3_column_type(row, Type) != SQLITE_TEXT)
        _fail(row, Type);
    op.kind = equalsAscii(row, Type, "INCOME")    ? OperationKind::Income
              : equalsAscii(row, Type, "EXPENSE") ? OperationKind::Expense
                                                  : operationKindFromStorage(_text(row, Type));
    const int amountType = sqlite3_column_type(row, Amount);
    if (amountType != SQLITE_INTEGER && amountType != SQLITE_FLOAT)
        _fail(row, Amount);
    op.amount = sqlite3_column_double(row, Amount);
    if (sqlite3_column_type(row, Description) != SQLITE_NULL)
        op.description = _text(row, Description);
    op.operationDate = _date(row, op.id);
    op.projectId = sqlite3_column_int64(row, ProjectId);
    op.projectName = _named(row, ProjectName, op.projectId, m_projects);
    op.categoryId = sqlite3_column_int64(row, CategoryId);
    op.categoryName = _named(row, CategoryName, op.categoryId, m_categories);
    op.currencyCode = _repeated(row, CurrencyCode, m_codes);
    op.currencySymbol = _repeated(row, CurrencySymbol, m_symbols);
    if (sqlite3_column_type(row, Payer) != SQLITE_NULL) {
        op.payerType = equalsAscii(row, Payer, "INDIVIDUAL")     ? std::optional(PayerType::Individual)
                       : equalsAscii(row, Payer, "LEGAL_ENTITY") ? std::optional(PayerType::LegalEntity)
                                                                 : payerTypeFromStorage(_text(row, Payer));
    }
    // The conversion rule of every sum: the row currency's rate, else the base currency's.
    const int rateType = sqlite3_column_type(row, RowRate);
    const double rowRate =
        rateType == SQLITE_INTEGER || rateType == SQLITE_FLOAT ? sqlite3_column_double(row, RowRate) : 0;
    op.amountInBase = op.amount * (CurrencyRules::isRateUsable(rowRate) ? rowRate : m_baseRate) / m_baseRate;
    if (sqlite3_column_type(row, AccountId) != SQLITE_NULL) {
        if (sqlite3_column_type(row, AccountId) != SQLITE_INTEGER)
            _fail(row, AccountId);
        op.accountId = sqlite3_column_int64(row, AccountId);
        if (sqlite3_column_type(row, AccountName) != SQLITE_NULL)
            op.accountName = _named(row, AccountName, *op.accountId, m_accounts);
    }
}

void OperationRowReader::_fail(sqlite3_stmt* row, int column) const
{
    LedgerRows::fail(sqlite3_column_int64(row, Id), QLatin1String(columnNames[column]));
}

QString OperationRowReader::_text(sqlite3_stmt* row, int column) const
{
    if (sqlite3_column_type(row, column) != SQLITE_TEXT)
        _fail(row, column);
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return QString::fromUtf8(bytes, sqlite3_column_bytes(row, column));
}

QString OperationRowReader::_named(sqlite3_stmt* row, int column, qint64 id, QHash<qint64, QString>& names) const
{
    // Within one listing a row id always names the same row, so its name is read once.
    const auto found = names.constFind(id);
    if (found != names.constEnd())
        return *found;
    return *names.insert(id, _text(row, column));
}

QString OperationRowReader::_repeated(sqlite3_stmt* row, int column, RepeatedTexts& cache) const
{
    if (sqlite3_column_type(row, column) != SQLITE_TEXT)
        _fail(row, column);
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    const int size = sqlite3_column_bytes(row, column);
    for (int i = 0; i < cache.raw.size(); ++i) {
        if (cache.raw[i].size() == size && std::memcmp(cache.raw[i].constData(), bytes, size_t(size)) == 0)
            return cache.texts[i];
    }
    const QString text = QString::fromUtf8(bytes, size);
    if (cache.raw.size() < repeatedTextsKept) {
        cache.raw.append(QByteArray(bytes, size));
        cache.texts.append(text);
    }
    return text;
}

QDate OperationRowReader::_date(sqlite3_stmt* row, qint64 id) const
{
    if (sqlite3_column_type(row, Date) != SQLITE_TEXT)
        _fail(row, Date);
    // The stored form "yyyy-MM-dd" directly; anything else through the general reading.
    const unsigned char* text = sqlite3_column_text(row, Date);
    if (sqlite3_column_bytes(row, Date) == 10 && text[4] == '-' && text[7] == '-') {
        const QDate date(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
        if (date.isValid())
            return date;
    }
    return LedgerRows::date(id, _text(row, Date));
}
