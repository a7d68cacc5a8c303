// The invoices as their page and their documents meet them: 1 000 invoices of 3 lines to 20
// clients listed on the invoices page (from the reload to the rows shown), and one invoice of ten
// lines with its QR code made into a PDF. Each figure is printed beside its floor, measured in the
// same run: the list beside the same two SELECTs stepped through the SQLite C API; the PDF beside
// drawing the same texts and the code's image on one page without measuring or wrapping them.
#include "Await.h"
#include "BenchSupport.h"
#include "SampleSupplier.h"
#include "data/AppDatabase.h"
#include "data/DatabaseConnection.h"
#include "documents/InvoicePdf.h"
#include "format/AppFormat.h"
#include "pages/invoices/InvoiceListModel.h"
#include "pages/invoices/InvoicesPage.h"
#include "theme/AppStyle.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int invoiceCount = 1000;
constexpr int clientCount = 20;
constexpr int repeats = 7;

void seedInvoices(TestHome& home)
{
    SQLite::Database db(home.databasePath().toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Transaction transaction(db);
    for (int c = 1; c <= clientCount; ++c)
        db.exec(QStringLiteral("INSERT INTO clients (name, inn) VALUES ('ООО «Клиент %1»', '')").arg(c).toStdString());
    SQLite::Statement invoice(db,
                              "INSERT INTO invoices (number, invoice_date, client_id, due_date) VALUES (?, ?, ?, ?)");
    SQLite::Statement line(db, "INSERT INTO invoice_lines (invoice_id, position, description, quantity, unit, price) "
                               "VALUES (?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < invoiceCount; ++i) {
        const QDate date = QDate(2017, 1, 1).addDays(i * 3);
        invoice.reset();
        invoice.bind(1, date.dayOfYear());
        invoice.bind(2, date.toString(Qt::ISODate).toStdString());
        invoice.bind(3, 1 + i % clientCount);
        invoice.bind(4, date.addDays(10).toString(Qt::ISODate).toStdString());
        invoice.exec();
        const qint64 id = db.getLastInsertRowid();
        for (int position = 1; position <= 3; ++position) {
            line.reset();
            line.bind(1, static_cast<int64_t>(id));
            line.bind(2, position);
            line.bind(3, QStringLiteral("Работа %1 по договору").arg(position).toStdString());
            line.bind(4, 1.5 * position);
            line.bind(5, "ч");
            line.bind(6, 1500.5 * position);
            line.exec();
        }
    }
    transaction.commit();
}

// The list's two SELECTs stepped through the C API, every column of every row read.
int listFloor(sqlite3* handle)
{
    int rows = 0;
    for (const char* sql :
         {"SELECT id, number, invoice_date, client_id, due_date, operation_id, (SELECT operation_date FROM operations "
          "WHERE operations.id = invoices.operation_id) FROM invoices ORDER BY invoice_date DESC, number DESC, id DESC",
          "SELECT invoice_id, description, quantity, unit, price FROM invoice_lines WHERE invoice_id IN (SELECT id "
          "FROM "
          "invoices) ORDER BY invoice_id, position",
          "SELECT * FROM clients ORDER BY name, id"}) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
                sqlite3_column_text(statement, column);
            ++rows;
        }
        sqlite3_finalize(statement);
    }
    return rows;
}

InvoiceDocument tenLines()
{
    InvoiceDocument document;
    document.number = 118;
    document.date = QDate(2026, 12, 17);
    document.dueDate = QDate(2026, 12, 27);
    document.regime = TaxRegime::Usn6;
    for (int i = 1; i <= 10; ++i)
        document.lines << InvoiceLine{QStringLiteral("Разработка модуля %1 по техническому заданию").arg(i), 1.0 * i,
                                      QStringLiteral("ч"), 2500.0};
    document.supplier = sampleSupplier();
    document.client.name = QStringLiteral("ООО «Ромашка»");
    document.client.inn = QStringLiteral("7707083893");
    return document;
}

// The same texts and the code's image at fixed places on one page.
void drawFloor(const InvoiceDocument& document, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    painter.setFont(font);
    const double row = writer.height() / 60.0;
    int y = 2;
    for (const QString& text :
         {document.title(), document.supplierLine(), document.clientLine(), document.vatLine(), document.purpose()})
        painter.drawText(QPointF(150, row * y++), text);
    for (const InvoiceLine& line : document.lines) {
        const QStringList cells{line.description, formatRate(line.quantity), line.unit, formatAmount(line.price),
                                formatAmount(double(line.sumKopecks()) / 100)};
        for (qsizetype column = 0; column < cells.size(); ++column)
            painter.drawText(QPointF(150 + 450 * column, row * y), cells[column]);
        ++y;
    }
    painter.drawImage(QRectF(150, row * y, 450, 450),
                      PaymentQr::image(PaymentQr::payload(document.paymentFields()), 8));
}

} // namespace

int main(int argc, char* argv[])
{
    TestHome home;
    QApplication app(argc, argv);
    QApplication::setStyle(new AppStyle);             // Fusion, with check boxes in the theme's colours
    await(AppDatabase::instance().getBaseCurrency()); // the file made and seeded
    seedInvoices(home);
    DatabaseConnection floorConnection;
    SQLite::Database& floorDb = floorConnection.database(0, home.databasePath());

    InvoicesPage page;
    page.resize(1280, 800);
    page.show();
    if (!QTest::qWaitForWindowExposed(&page) ||
        !QTest::qWaitFor([&] { return page.model()->rowCount() == invoiceCount; }, 10000)) {
        std::fprintf(stderr, "the invoices were not listed\n");
        return 1;
    }
    const double list = timeOf(repeats, [&] {
        // The rows are shown once the reload has replaced them (a model reset), then painted.
        QEventLoop shown;
        const auto connection = QObject::connect(page.model(), &QAbstractItemModel::modelReset, &shown, [&] {
            if (page.model()->rowCount() == invoiceCount)
                shown.quit();
        });
        page._reload();
        shown.exec();
        QObject::disconnect(connection);
        QCoreApplication::processEvents();
    });
    int floorRows = 0;
    const double floor = timeOf(repeats, [&] { floorRows = listFloor(floorDb.getHandle()); });
    std::printf("Invoices: %d of 3 lines to %d clients (floor rows %d)\n", invoiceCount, clientCount, floorRows);
    std::printf("%-36s %8.2f ms   floor %8.2f ms   ratio %5.2f\n", "invoices page: reload to rows shown", list, floor,
                list / floor);

    QTemporaryDir dir;
    const InvoiceDocument document = tenLines();
    const double pdf = timeOf(repeats, [&] { InvoicePdf::write(document, dir.filePath(QStringLiteral("счёт.pdf"))); });
    const double pdfFloor = timeOf(repeats, [&] { drawFloor(document, dir.filePath(QStringLiteral("floor.pdf"))); });
    std::printf("%-36s %8.2f ms   floor %8.2f ms   ratio %5.2f\n", "InvoicePdf::write (10 lines, QR)", pdf, pdfFloor,
                pdf / pdfFloor);
    return 0;
}
