/*
 * Turns an invoice or an act into a PDF file or a print job. Saving and printing share one path:
 * _withDocument() reads the data, builds the document and passes it on only if nothing stands in
 * the way, then a dialog asks for the file or the printer, and _run() lays the document out on a
 * pool thread and reports the outcome on the page. The steps are asynchronous, so each one carries
 * copies of what the next needs rather than references to the caller's objects.
 */
#include "InvoiceDocumentExport.h"

#include "async/Deliver.h"
#include "async/JoinFutures.h"
#include "data/AppDatabase.h"
#include "documents/InvoicePdf.h"
#include "models/TaxReport.h"
#include "pages/settings/OwnDetailsPage.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/FileDialog.h"
#include "widgets/Notices.h"
#include "widgets/PageStack.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// The lower-case word fits both into the middle of a sentence and after a verb, since the two
// nouns look the same in the accusative.
QString what(InvoiceDocument::Kind kind)
{
    return kind == InvoiceDocument::Kind::Invoice ? QStringLiteral("счёт") : QStringLiteral("акт");
}
} // namespace

// The page is also the QObject parent: deleting it deletes this object, which is why m_page is
// used without a null check.
InvoiceDocumentExport::InvoiceDocumentExport(QWidget* page) : QObject(page), m_page(page) {}

InvoiceDocumentExport::~InvoiceDocumentExport() = default;

void InvoiceDocumentExport::save(const Invoice& invoice, InvoiceDocument::Kind kind)
{
    _withDocument(invoice, kind, [this](const InvoiceDocument& document) {
        // `document` is a reference to a local of _withDocument(), so the callback that waits for
        // the path keeps its own copy.
        FileDialog::askSave(m_page, QStringLiteral("Сохранить ") + what(document.kind), _fileName(document),
                            QStringLiteral("PDF (*.pdf)"),
                            [this, document](const QString& path) { _saveTo(document, path); });
    });
}

void InvoiceDocumentExport::print(const Invoice& invoice, InvoiceDocument::Kind kind)
{
    _withDocument(invoice, kind, [this](const InvoiceDocument& document) {
        // QPrintDialog keeps only a raw pointer to the printer, and open() returns at once, so the
        // printer must outlive this call. The connection to `accepted` holds one shared reference
        // for as long as the dialog exists, and the print job takes another, which lets the dialog
        // be deleted on close while pages are still being drawn.
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(document.title());
        auto* dialog = new QPrintDialog(printer.get(), m_page);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &QDialog::accepted, this, [this, document, printer] { _printTo(document, printer); });
        dialog->open();
    });
}

// Act 12 of 5 March 2025 becomes "акт-12-от-05.03.2025.pdf".
QString InvoiceDocumentExport::_fileName(const InvoiceDocument& document)
{
    return QStringLiteral("%1-%2-от-%3.pdf")
        .arg(document.kind == InvoiceDocument::Kind::Invoice ? QStringLiteral("счёт") : QStringLiteral("акт"))
        .arg(document.number)
        .arg(document.date.toString(QStringLiteral("dd.MM.yyyy")));
}

// `next` runs at most once, and not at all when a check below fails or the reading does; the user
// then sees a notice or a question instead. The year is asked of the invoice passed in, so for an
// act it comes from the act's own copy and not from the stored invoice.
void InvoiceDocumentExport::_withDocument(const Invoice& invoice, InvoiceDocument::Kind kind,
                                          std::function<void(const InvoiceDocument&)> next)
{
    AppDatabase& db = AppDatabase::instance();
    const int year = invoice.year();
    using Parts = std::tuple<OwnDetails, QList<Client>, TaxSettings, TaxReport>;
    // The four reads are joined and arrive as one tuple in the order they are listed: 0 the
    // supplier's details, 1 the clients, 2 the tax settings, 3 the tax report. The std::get
    // indexes below depend on that order, so a read added or moved here must be matched in Parts
    // and in the indexes.
    deliver(
        this, joinFutures(db.getOwnDetails(), db.getClients(), db.getTaxSettings(year), db.getTaxReport(year)),
        [this, invoice, kind, next = std::move(next)](const Parts& parts) {
            // The invoice carries only the client's id, so the client is looked up in the list
            // just read and may be gone by now. The search has to come first, as the document
            // cannot be built without a client.
            const QList<Client>& clients = std::get<1>(parts);
            const auto client = std::find_if(clients.begin(), clients.end(),
                                             [&invoice](const Client& each) { return each.id == invoice.clientId; });
            if (client == clients.end()) {
                showNotice(m_page, QStringLiteral("Контрагента этого счёта больше нет"));
                return;
            }
            const InvoiceDocument document =
                InvoiceDocument::of(invoice, *client, std::get<0>(parts), std::get<2>(parts).regime, kind);
            // Missing details are dealt with before the VAT check, so the user is first sent to
            // fill them in.
            if (!document.missingDetails().isEmpty()) {
                _refuse(document);
                return;
            }
            if (const std::optional<QString> vat = document.vatProblem(std::get<3>(parts))) {
                showNotice(m_page, *vat);
                return;
            }
            next(document);
        },
        [this, kind](const QString& failure) {
            showFailureNotice(m_page, QStringLiteral("Не удалось составить %1: ").arg(what(kind)), failure);
        });
}

// The pending save or print is not remembered: after filling in the details the user starts it
// again from the page.
void InvoiceDocumentExport::_refuse(const InvoiceDocument& document)
{
    ConfirmDialog::ask(m_page, QStringLiteral("Не заполнены реквизиты"),
                       QStringLiteral("Чтобы составить %1, заполните: %2.")
                           .arg(what(document.kind), document.missingDetails().join(QStringLiteral(", "))),
                       QStringLiteral("Заполнить"), [this] { PageStack::open(m_page, new OwnDetailsPage); });
}

// The work runs off the interface thread, so it captures the document and the path by value and
// touches neither this object nor a widget. The notice belongs to the second function, which needs
// only the path and the kind.
void InvoiceDocumentExport::_saveTo(const InvoiceDocument& document, const QString& path)
{
    _run([document, path] { InvoicePdf::write(document, path); },
         [this, path, kind = document.kind] {
             showSavedFileNotice(m_page,
                                 kind == InvoiceDocument::Kind::Invoice ? QStringLiteral("Счёт сохранён")
                                                                        : QStringLiteral("Акт сохранён"),
                                 path);
         });
}

// The job's own reference keeps the printer alive until drawing ends, even though the dialog that
// set it up may already be deleted.
void InvoiceDocumentExport::_printTo(const InvoiceDocument& document, std::shared_ptr<QPrinter> printer)
{
    _run([document, printer] { InvoicePdf::render(document, *printer); },
         [this, kind = document.kind] {
             showNotice(m_page, kind == InvoiceDocument::Kind::Invoice ? QStringLiteral("Счёт отправлен на печать")
                                                                       : QStringLiteral("Акт отправлен на печать"));
         });
}

// `work` runs on a pool thread and must not use widgets; `done` is for what the page shows
// afterwards. An exception thrown by `work` is kept in the future by QtConcurrent, so drawing code
// can report failure just by throwing.
void InvoiceDocumentExport::_run(std::function<void()> work, std::function<void()> done)
{
    // The layout holds copies of what it draws: the page may close meanwhile.
    deliver(
        this, QtConcurrent::run(std::move(work)), [done = std::move(done)] { done(); },
        [this](const QString& failure) {
            showFailureNotice(m_page, QStringLiteral("Не удалось составить PDF: "), failure);
        });
}
