// The book of incomes and expenses of one year of the ten-year ledger (about 10 000 operations),
// as the taxes page makes it: read from the database, then laid out into a PDF file. Each figure
// is printed beside its floor, measured in the same run: reading beside the book's SQL stepped
// through the SQLite C API; the PDF beside drawing the same cells as plain strings on as many
// pages, without measuring or wrapping them.
#include "Await.h"
#include "BenchSupport.h"
#include "data/AppDatabase.h"
#include "data/DatabaseConnection.h"
#include "data/readers/TaxQueries.h"
#include "data/tables/CurrencyTable.h"
#include "documents/IncomeBookPdf.h"
#include "format/AppFormat.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <SQLiteCpp/Database.h>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int ledgerSize = 100000;
constexpr int bookYear = 2020;
constexpr int repeats = 5;
constexpr double targetMs = 2000;

// The book's SQL stepped through the C API, every column of every row read.
int readFloor(sqlite3* handle)
{
    const QByteArray sql = TaxQueries::bookSql().toUtf8();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement, nullptr);
    sqlite3_bind_text(statement, 1, "RUB", -1, SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, "RUB", -1, SQLITE_STATIC);
    sqlite3_bind_text(statement, 3, "2020-01-01", -1, SQLITE_STATIC);
    sqlite3_bind_text(statement, 4, "2021-01-01", -1, SQLITE_STATIC);
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            sqlite3_column_text(statement, column);
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

// The same cells as plain strings, 52 rows a page.
void drawFloor(const IncomeBook& book, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(7.5);
    painter.setFont(font);
    const double row = writer.height() / 56.0;
    for (qsizetype i = 0; i < book.entries.size(); ++i) {
        if (i > 0 && i % 52 == 0)
            writer.newPage();
        const IncomeBookEntry& entry = book.entries[i];
        const double y = row * double(2 + i % 52);
        const QStringList cells{QString::number(i + 1), entry.document, entry.content, formatAmount(entry.income),
                                formatAmount(entry.expense)};
        for (qsizetype column = 0; column < cells.size(); ++column)
            painter.drawText(QPointF(150 + 400 * column, y), cells[column]);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    TestHome home;
    QGuiApplication app(argc, argv);
    seedLedger(home, ledgerSize);
    AppDatabase& db = AppDatabase::instance();
    TaxSettings settings = await(db.getTaxSettings(bookYear));
    settings.regime = TaxRegime::Usn15;
    await(db.saveTaxSettings(settings));
    DatabaseConnection floorConnection;
    SQLite::Database& floorDb = floorConnection.database(0, home.databasePath());

    IncomeBook book;
    int floorRows = 0;
    const double read = timeOf(repeats, [&] { book = await(db.getIncomeBook(bookYear)); });
    const double readFloorMs = timeOf(repeats, [&] { floorRows = readFloor(floorDb.getHandle()); });
    std::printf("Ledger: %d operations; the book of %d: %lld rows (floor %d)\n", ledgerSize, bookYear,
                qlonglong(book.entries.size()), floorRows);
    std::printf("%-36s %8.2f ms   floor %8.2f ms   ratio %5.2f\n", "getIncomeBook", read, readFloorMs,
                read / readFloorMs);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.pdf"));
    const double pdf = timeOf(repeats, [&] { IncomeBookPdf::write(book, path); });
    QPdfWriter counted(dir.filePath(QStringLiteral("counted.pdf")));
    std::printf("The book's PDF: %d pages\n", IncomeBookPdf::render(book, counted));
    const double pdfFloor = timeOf(repeats, [&] { drawFloor(book, dir.filePath(QStringLiteral("floor.pdf"))); });
    std::printf("%-36s %8.2f ms   floor %8.2f ms   ratio %5.2f\n", "IncomeBookPdf::write", pdf, pdfFloor,
                pdf / pdfFloor);
    const double total = read + pdf;
    std::printf("%-36s %8.2f ms   target %.0f ms   %s\n", "read + PDF", total, targetMs,
                total <= targetMs ? "met" : "NOT MET");
    return 0;
}
