#pragma once

#include "documents/InvoiceDocument.h"

#include <QFuture>
#include <QObject>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

// Makes an invoice's or an act's PDF for a page: reads the supplier's details, the client and the
// regime of the document's year, names what is missing (with "Заполнить", which opens "Мои
// реквизиты") or why the document cannot say "Без НДС", then asks where to save or which printer,
// and lays the document out off the interface thread.
class InvoiceDocumentExport final : public QObject
{
    Q_OBJECT

public:
    explicit InvoiceDocumentExport(QWidget* page);
    ~InvoiceDocumentExport() override;

    // `invoice` as stored, or the act made of it with its own number, date and lines.
    void save(const Invoice& invoice, InvoiceDocument::Kind kind = InvoiceDocument::Kind::Invoice);
    void print(const Invoice& invoice, InvoiceDocument::Kind kind = InvoiceDocument::Kind::Invoice);

private:
    // The work after the dialogs.
    void _saveTo(const InvoiceDocument& document, const QString& path);
    void _printTo(const InvoiceDocument& document, std::shared_ptr<QPrinter> printer);
    // Reads what the document needs, then runs `next` with it once nothing is missing.
    void _withDocument(const Invoice& invoice, InvoiceDocument::Kind kind,
                       std::function<void(const InvoiceDocument&)> next);
    void _refuse(const InvoiceDocument& document);
    void _run(std::function<void()> work, std::function<void()> done);
    static QString _fileName(const InvoiceDocument& document);

    QWidget* m_page;
};
