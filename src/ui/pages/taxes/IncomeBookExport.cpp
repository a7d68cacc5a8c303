#include "IncomeBookExport.h"

#include "async/Deliver.h"
#include "data/AppDatabase.h"
#include "pages/settings/OwnDetailsPage.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/FileDialog.h"
#include "widgets/Notice.h"
#include "widgets/NoticeHost.h"
#include "widgets/Notices.h"
#include "widgets/PageStack.h"

#include <QFutureWatcher>
#include <QPrintDialog>
#include <QPrinter>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

IncomeBookExport::IncomeBookExport(QWidget* page) : QObject(page), m_page(page) {}

IncomeBookExport::~IncomeBookExport()
{
    // The layout reads the book and the printer it was given by value; stopping it is enough.
    m_running.cancel();
}

void IncomeBookExport::save(int year)
{
    _withDetails([this, year] {
        FileDialog::askSave(m_page, QStringLiteral("Сохранить книгу учёта"),
                            QStringLiteral("книга-учёта-%1.pdf").arg(year), QStringLiteral("PDF (*.pdf)"),
                            [this, year](const QString& path) { _saveTo(year, path); });
    });
}

void IncomeBookExport::print(int year)
{
    _withDetails([this, year] { _askPrinter(year); });
}

void IncomeBookExport::_withDetails(std::function<void()> next)
{
    // The book is the taxpayer's: one without their name or ИНН is not what the form asks for.
    deliver(
        this, AppDatabase::instance().getOwnDetails(),
        [this, next = std::move(next)](const OwnDetails& details) {
            QStringList missing;
            if (details.name.trimmed().isEmpty())
                missing << QStringLiteral("ФИО");
            if (details.inn.isEmpty())
                missing << QStringLiteral("ИНН");
            if (missing.isEmpty()) {
                next();
                return;
            }
            ConfirmDialog::ask(m_page, QStringLiteral("Не заполнены реквизиты"),
                               QStringLiteral("Книгу учёта составляют на имя предпринимателя, а у вас не заполнены: "
                                              "%1. Заполните их в «Моих реквизитах» и составьте книгу снова.")
                                   .arg(missing.join(QStringLiteral(" и "))),
                               QStringLiteral("Заполнить"), [this] { PageStack::open(m_page, new OwnDetailsPage); });
        },
        [this](const QString& failure) {
            showFailureNotice(m_page, QStringLiteral("Не удалось составить книгу учёта: "), failure);
        });
}

void IncomeBookExport::_askPrinter(int year)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(QStringLiteral("Книга учёта доходов и расходов за %1 год").arg(year));
    auto* dialog = new QPrintDialog(printer.get(), m_page);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, year, printer] { _printTo(year, printer); });
    dialog->open();
}

void IncomeBookExport::_saveTo(int year, const QString& path)
{
    _make(
        year,
        [path](const IncomeBook& book, const IncomeBookPdf::Progress& progress) {
            return IncomeBookPdf::write(book, path, progress);
        },
        [this, path] { showSavedFileNotice(m_page, QStringLiteral("Книга учёта сохранена"), path); });
}

void IncomeBookExport::_printTo(int year, std::shared_ptr<QPrinter> printer)
{
    _make(
        year,
        [printer](const IncomeBook& book, const IncomeBookPdf::Progress& progress) {
            return IncomeBookPdf::render(book, *printer, progress) > 0;
        },
        [this] { showNotice(m_page, QStringLiteral("Книга учёта отправлена на печать")); });
}

void IncomeBookExport::_make(int year, Work work, std::function<void()> done)
{
    if (m_busy) {
        showNotice(m_page, QStringLiteral("Книга учёта уже составляется"));
        return;
    }
    m_busy = true;
    const int generation = ++m_generation;
    m_progress = NoticeHost::of(m_page)->showSticky(QStringLiteral("Книга учёта за %1: чтение операций").arg(year),
                                                    QStringLiteral("Остановить"), [this] {
                                                        m_running.cancel();
                                                        ++m_generation; // a book still being read is dropped
                                                        showNotice(m_page, QStringLiteral("Книга учёта не составлена"));
                                                        _finish();
                                                    });
    deliver(
        this, AppDatabase::instance().getIncomeBook(year),
        [this, generation, work = std::move(work), done = std::move(done)](const IncomeBook& book) mutable {
            if (generation == m_generation) // not stopped while reading
                _lay(book, std::move(work), std::move(done));
        },
        [this, generation](const QString& failure) {
            if (generation != m_generation)
                return;
            _finish();
            showFailureNotice(m_page, QStringLiteral("Не удалось составить книгу учёта: "), failure);
        });
}

void IncomeBookExport::_lay(const IncomeBook& book, Work work, std::function<void()> done)
{
    m_running = QtConcurrent::run(
        [work = std::move(work)](QPromise<bool>& promise, const IncomeBook& book) {
            promise.setProgressRange(0, int(book.entries.size()));
            promise.addResult(work(book, [&promise](int done, int) {
                promise.setProgressValue(done);
                return !promise.isCanceled();
            }));
        },
        book);
    auto* progress = new QFutureWatcher<bool>(this);
    connect(progress, &QFutureWatcher<bool>::progressValueChanged, this,
            [this, total = int(book.entries.size())](int done) { _showProgress(done, total); });
    connect(progress, &QFutureWatcher<bool>::finished, progress, &QObject::deleteLater);
    progress->setFuture(m_running);
    deliver(
        this, m_running,
        [this, done = std::move(done)](bool written) {
            _finish();
            if (written)
                done();
        },
        [this](const QString& failure) {
            _finish();
            showFailureNotice(m_page, QStringLiteral("Не удалось составить книгу учёта: "), failure);
        });
}

void IncomeBookExport::_showProgress(int done, int total)
{
    if (m_progress && total > 0)
        m_progress->setText(QStringLiteral("Книга учёта: %1 %").arg(qint64(done) * 100 / total));
}

void IncomeBookExport::_finish()
{
    m_busy = false;
    if (m_progress)
        Q_EMIT m_progress->finished(); // the sticky notice goes with the work it followed
}
