#include "OperationRows.h"

#include "async/AppError.h"

#include <QStringDecoder>
#include <algorithm>
#include <limits>
#include <vector>

OperationRows::OperationRows(double baseRate) : m_baseRate(baseRate) {}

Operation OperationRows::at(qsizetype i) const
{
    const Row& row = _row(i);
    const Named& project = m_projects.at(row.project);
    const Named& category = m_categories.at(row.category);
    const Money& money = m_currencies.at(row.currency);
    Operation op;
    op.id = row.id;
    op.kind = kind(i);
    op.amount = row.amount;
    op.operationDate = QDate::fromJulianDay(row.julianDay);
    op.projectId = project.id;
    op.projectName = project.name;
    op.categoryId = category.id;
    op.categoryName = category.name;
    op.currencyCode = money.code;
    op.currencySymbol = money.symbol;
    if (row.account != 0) {
        op.accountId = m_accounts.at(row.account - 1).id;
        op.accountName = m_accounts.at(row.account - 1).name;
    }
    if (row.payer != 0)
        op.payerType = row.payer == 1 ? PayerType::Individual : PayerType::LegalEntity;
    if (const std::optional<QStringView> text = description(i))
        op.description = text->toString();
    op.amountInBase = amountInBase(i);
    return op;
}

QList<Operation> OperationRows::records() const
{
    QList<Operation> all;
    all.reserve(m_size);
    for (qsizetype i = 0; i < m_size; ++i)
        all.append(at(i));
    return all;
}

OperationKind OperationRows::kind(qsizetype i) const
{
    return _row(i).expense ? OperationKind::Expense : OperationKind::Income;
}

double OperationRows::amountInBase(qsizetype i) const
{
    const Row& row = _row(i);
    return row.amount * m_currencies.at(row.currency).rate / m_baseRate;
}

std::optional<QStringView> OperationRows::description(qsizetype i) const
{
    const Row& row = _row(i);
    if (!row.described)
        return std::nullopt;
    const Block& block = m_blocks.at(i / blockRows);
    const qsizetype start = i % blockRows == 0 ? 0 : block.rows.at(i % blockRows - 1).descriptionEnd;
    return QStringView(block.descriptions).sliced(start, row.descriptionEnd - start);
}

quint32 OperationRows::addProject(qint64 id, const QString& name)
{
    m_projects.append({id, name});
    return quint32(m_projects.size() - 1);
}

quint32 OperationRows::addCategory(qint64 id, const QString& name)
{
    m_categories.append({id, name});
    return quint32(m_categories.size() - 1);
}

std::optional<quint32> OperationRows::account(qsizetype i) const
{
    const quint32 account = _row(i).account;
    return account == 0 ? std::nullopt : std::optional(account - 1);
}

quint32 OperationRows::addAccount(qint64 id, const std::optional<QString>& name)
{
    m_accounts.append({id, name});
    return quint32(m_accounts.size() - 1);
}

quint32 OperationRows::addCurrency(const QString& code, const QString& symbol, double rate)
{
    // More currencies than a listing has rows would take more rows than memory holds.
    if (quint32(m_currencies.size()) >= currencyLimit)
        throw AppError(QStringLiteral("Слишком много разных валют в списке операций"));
    m_currencies.append({code, symbol, rate});
    return quint32(m_currencies.size() - 1);
}

void OperationRows::append(const NewRow& row, std::optional<QByteArrayView> description)
{
    if (m_size % blockRows == 0) {
        squeeze();
        m_blocks.emplaceBack().rows.reserve(blockRows);
    }
    Block& block = m_blocks.last();
    if (description) {
        // Decoded straight into the block's text, as QString::fromUtf8 decodes it (a leading
        // byte order mark dropped, a malformed byte replaced).
        const qsizetype start = block.descriptions.size();
        if (start + description->size() > qsizetype(std::numeric_limits<quint32>::max()))
            throw AppError(QStringLiteral("Слишком длинные описания операций"));
        block.descriptions.resize(start + description->size()); // UTF-8 never has fewer bytes than UTF-16 units
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QChar* end = utf8.appendToBuffer(block.descriptions.data() + start, *description);
        block.descriptions.resize(end - block.descriptions.constData());
    }
    Row stored{};
    stored.id = row.id;
    stored.amount = row.amount;
    stored.julianDay = row.julianDay;
    stored.descriptionEnd = quint32(block.descriptions.size());
    stored.project = row.project;
    stored.category = row.category;
    stored.account = row.account ? *row.account + 1 : 0;
    stored.currency = row.currency;
    stored.expense = row.kind == OperationKind::Expense;
    stored.payer = !row.payerType ? 0 : *row.payerType == PayerType::Individual ? 1 : 2;
    stored.described = description.has_value();
    block.rows.append(stored);
    ++m_size;
}

void OperationRows::squeeze()
{
    if (!m_blocks.isEmpty()) {
        m_blocks.last().rows.squeeze();
        m_blocks.last().descriptions.squeeze();
    }
}

bool OperationRows::holds(QDate date)
{
    const qint64 day = date.toJulianDay();
    return day >= std::numeric_limits<qint32>::min() && day <= std::numeric_limits<qint32>::max();
}
