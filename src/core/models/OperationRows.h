#pragma once

#include "Operation.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// The operations of one listing, in its order, held compactly. The operations section keeps a
// ten-year ledger in memory for as long as it shows it; as records (six texts and three optional
// values each) a row took about 450 bytes, here it takes 40 bytes of numbers and the characters of
// its description. Names, currencies and accounts are held once each and rows refer to them by
// number; descriptions are packed into one text per block of rows, and the rows grow block by
// block, so nothing is copied or left spare as the listing grows.
class OperationRows
{
public:
    OperationRows() = default;
    // `baseRate`: the base currency's rate, which each row's amount in the base currency is
    // divided by (a usable rate; see the listing's reader).
    explicit OperationRows(double baseRate);

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }

    // The record of row `i`, made when it is asked for (a painted card, the editor).
    Operation at(qsizetype i) const;
    // Every row as a record.
    QList<Operation> records() const;

    qint64 id(qsizetype i) const { return _row(i).id; }
    OperationKind kind(qsizetype i) const;
    // The amount in the base currency at the row currency's rate, as the listing converts it.
    double amountInBase(qsizetype i) const;
    // The description as held (a view into this store), or nothing when the row has none.
    std::optional<QStringView> description(qsizetype i) const;
    // The row's project and category as numbers into the names below: in one listing a project
    // is always the same number.
    quint32 project(qsizetype i) const { return _row(i).project; }
    quint32 category(qsizetype i) const { return _row(i).category; }
    const QString& projectName(quint32 project) const { return m_projects.at(project).name; }
    const QString& categoryName(quint32 category) const { return m_categories.at(category).name; }
    // The amount as stored, in the row's currency.
    double amount(qsizetype i) const { return _row(i).amount; }
    // The row's account and currency, as numbers into their names like the project's.
    std::optional<quint32> account(qsizetype i) const;
    const std::optional<QString>& accountName(quint32 account) const { return m_accounts.at(account).name; }
    quint32 currency(qsizetype i) const { return _row(i).currency; }
    const QString& currencyCode(quint32 currency) const { return m_currencies.at(currency).code; }
    const QString& currencySymbol(quint32 currency) const { return m_currencies.at(currency).symbol; }

    // Building, row by row in the listing's order (its reader). Each add gives the number the
    // rows refer to; the caller adds a project, category, account or currency once.
    quint32 addProject(qint64 id, const QString& name);
    quint32 addCategory(qint64 id, const QString& name);
    quint32 addAccount(qint64 id, const std::optional<QString>& name);
    // `rate`: the rate the row's amount is converted at.
    quint32 addCurrency(const QString& code, const QString& symbol, double rate);
    struct NewRow
    {
        qint64 id = 0;
        OperationKind kind = OperationKind::Income;
        double amount = 0;
        qint32 julianDay = 0;
        quint32 project = 0;
        quint32 category = 0;
        std::optional<quint32> account;
        quint32 currency = 0;
        std::optional<PayerType> payerType;
    };
    // `description`: UTF-8, as stored; nothing when the row has none.
    void append(const NewRow& row, std::optional<QByteArrayView> description);
    // Gives back the spare room of the last block (a finished listing).
    void squeeze();

    // Whether a date can be held: its day number fits 32 bits (years within about ±5.8 million).
    static bool holds(QDate date);

private:
    static constexpr qsizetype blockRows = 4096;
    static constexpr quint32 currencyLimit = (1u << 28) - 1;

    struct Row
    {
        qint64 id;
        double amount;
        qint32 julianDay;
        quint32 descriptionEnd; // in its block's text; it starts where the previous row's ends
        quint32 project;
        quint32 category;
        quint32 account; // 0: none; else its number + 1
        quint32 currency : 28;
        quint32 expense : 1;
        quint32 payer : 2; // 0: none, 1: individual, 2: legal entity
        quint32 described : 1;
    };
    static_assert(sizeof(Row) == 40, "a row's size is what a long listing costs");
    struct Block
    {
        QList<Row> rows;
        QString descriptions;
    };
    struct Named
    {
        qint64 id;
        QString name;
    };
    struct Account
    {
        qint64 id;
        std::optional<QString> name;
    };
    struct Money
    {
        QString code;
        QString symbol;
        double rate;
    };

    const Row& _row(qsizetype i) const { return m_blocks.at(i / blockRows).rows.at(i % blockRows); }

    QList<Block> m_blocks;
    qsizetype m_size = 0;
    QList<Named> m_projects;
    QList<Named> m_categories;
    QList<Account> m_accounts;
    QList<Money> m_currencies;
    double m_baseRate = 1.0;
};
