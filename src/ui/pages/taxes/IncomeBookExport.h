#pragma once

#include "documents/IncomeBook.h"
#include "documents/IncomeBookPdf.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <memory>

class Notice;
class QPrinter;
class QWidget;

// Makes the year's book of incomes and expenses for the taxes page: reads it, then lays it out
// off the interface thread into a PDF file or onto a printer, following the pages in a notice
// with "Остановить". One book at a time.
class IncomeBookExport final : public QObject
{
    Q_OBJECT

public:
    explicit IncomeBookExport(QWidget* page);
    ~IncomeBookExport() override;

    // Asks where to save, then writes the PDF there (once the name and ИНН are given).
    void save(int year);
    // Opens the system's print dialog, then prints.
    void print(int year);
    bool isBusy() const { return m_busy; }

    // The work after the dialogs (what the tests call).
    void _saveTo(int year, const QString& path);
    void _printTo(int year, std::shared_ptr<QPrinter> printer);
    // The running layout, to stop or wait for.
    QFuture<bool> _running() const { return m_running; }

private:
    using Work = std::function<bool(const IncomeBook&, const IncomeBookPdf::Progress&)>;
    // Runs `next` when the name and ИНН are given; else says which are missing and offers "Мои
    // реквизиты".
    void _withDetails(std::function<void()> next);
    void _askPrinter(int year);
    // Reads the book of `year`, then runs `work` in the thread pool; `done` runs when it finished
    // (not when it was stopped or failed: those say so themselves).
    void _make(int year, Work work, std::function<void()> done);
    void _lay(const IncomeBook& book, Work work, std::function<void()> done);
    void _showProgress(int done, int total);
    void _finish();

    QWidget* m_page;
    bool m_busy = false;
    int m_generation = 0;
    QFuture<bool> m_running;
    QPointer<Notice> m_progress;
};
