#include "BenchSupport.h"

#include "Await.h"
#include "data/AppDatabase.h"

#include <QFile>
#include <malloc.h>

namespace {

void insertOperations(TestHome& home, int operations, DateOrder order = DateOrder::Cycling)
{
    const QString day = order == DateOrder::Cycling  ? QStringLiteral("i % 3650")
                        : order == DateOrder::Sorted ? QStringLiteral("(i - 1) * 3650 / %1").arg(operations)
                                                     : QStringLiteral("abs(random() % 3650)");
    home.execSql(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO operations (operation_type, amount, description, operation_date, project_id, "
                       "category_id, payer_type, currency_code, account_id) "
                       "SELECT CASE i % 3 WHEN 0 THEN 'EXPENSE' ELSE 'INCOME' END, 100 + i % 5000, "
                       "CASE i % 10 WHEN 0 THEN NULL ELSE 'Операция по договору ' || i END, "
                       "date('2016-01-01', '+' || (%2) || ' days'), 1 + i % 20, 1 + i % 40, "
                       "CASE i % 4 WHEN 0 THEN 'LEGAL_ENTITY' ELSE 'INDIVIDUAL' END, "
                       "CASE i % 7 WHEN 0 THEN 'USD' WHEN 1 THEN 'EUR' ELSE NULL END, "
                       "CASE i % 5 WHEN 0 THEN NULL ELSE 1 + i % 5 END FROM n")
            .arg(operations)
            .arg(day));
}

} // namespace

void seedLedger(TestHome& home, int operations)
{
    await(AppDatabase::instance().getBaseCurrency()); // creates and seeds the file
    home.execSql(
        QStringLiteral("INSERT INTO currencies (code, name, symbol, rate_to_base) VALUES ('KZT', 'Тенге', '₸', 0.18), "
                       "('CNY', 'Юань', '¥', 12.5);"
                       "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
                       "INSERT INTO projects (name, description) SELECT 'Проект ' || i, 'Клиент ' || i FROM n;"
                       "WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                       "INSERT INTO categories (name, operation_type) "
                       "SELECT CASE i % 2 WHEN 0 THEN 'Услуги ' || i ELSE 'Расходы ' || i END, "
                       "CASE i % 2 WHEN 0 THEN 'INCOME' ELSE 'EXPENSE' END FROM n;"
                       "INSERT INTO accounts (name, currency_code, initial_balance) VALUES ('Карта', 'RUB', 1000), "
                       "('Наличные', 'RUB', 0), ('Валютный', 'USD', 100), ('Евро', 'EUR', 0), ('Тенге', 'KZT', 0);"));
    insertOperations(home, operations);
}

void seedOperations(TestHome& home, int operations, DateOrder order)
{
    home.execSql(QStringLiteral("DELETE FROM operations"));
    insertOperations(home, operations, order);
}

namespace {
double statusMb(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}
} // namespace

double residentMb()
{
    return statusMb("VmRSS:");
}

double residentFileMb()
{
    return statusMb("RssFile:");
}

double peakResidentMb()
{
    return statusMb("VmHWM:");
}

double heapInUseMb()
{
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}
