#pragma once

#include "InvoiceDocument.h"

class PdfPages;
class QPagedPaintDevice;

// An invoice or an act on A4 pages in the usual layout of Russian ones: for an invoice the
// payee's bank table at the top, the title, supplier and buyer, the lines, the totals, the VAT
// line, the total in words, the payment's purpose and QR code, the signature line; for an act
// the parties, the lines and totals, the sentence that the work was done and accepted and two
// signature lines. Safe off the interface thread.
class InvoicePdf
{
public:
    // Onto a paged device (a printer): the number of pages.
    static int render(const InvoiceDocument& document, QPagedPaintDevice& device);
    // Into a PDF file (PdfPages::writeFile); fails with AppError.
    static void write(const InvoiceDocument& document, const QString& path);

private:
    InvoicePdf(const InvoiceDocument& document, PdfPages& pages);

    void _invoice();
    void _act();
    void _bankTable();
    void _parties(const QString& supplierRole, const QString& clientRole);
    void _lines();
    void _totals();
    void _payment();

    static QString _footer(const InvoiceDocument& document);

    const InvoiceDocument& m_document;
    PdfPages& m_pages;
};
