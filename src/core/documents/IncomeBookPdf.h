#pragma once

#include "IncomeBook.h"

#include <functional>

class PdfPages;
class QPagedPaintDevice;

// The book of incomes and expenses on A4 pages, as the form prints it: the title page with the
// codes box, section I with the totals of the quarters, the half-year, nine months and the year,
// the reference to section I under 15 %, section IV in its ten columns under 6 %, the sections
// that do not apply with their headings and "—", and the sheet the laced paper book is signed
// on. Safe off the interface thread.
class IncomeBookPdf
{
public:
    // Told the rows laid out so far and of how many; returning false stops the work.
    using Progress = std::function<bool(int done, int total)>;

    // Onto a paged device (a printer): the number of pages, 0 when `progress` stopped it.
    static int render(const IncomeBook& book, QPagedPaintDevice& device, const Progress& progress = {});
    // Into a PDF file (PdfPages::writeFile); false when `progress` stopped it.
    static bool write(const IncomeBook& book, const QString& path, const Progress& progress = {});

private:
    IncomeBookPdf(const IncomeBook& book, PdfPages& pages, const Progress& progress);

    bool _content();
    void _titlePage();
    bool _sectionI();
    void _reference();
    // Under 15 % the losses of past years carried into the year and on from it.
    void _sectionIII();
    void _lossesByYear(const QMap<int, double>& losses, int firstCode);
    void _sectionIV();
    void _lacingSheet();
    void _notApplicable(const QString& heading);

    static std::function<bool(PdfPages&)> _layout(const IncomeBook& book, const Progress& progress);
    static QString _footer(const IncomeBook& book);

    const IncomeBook& m_book;
    PdfPages& m_pages;
    const Progress& m_progress;
};
