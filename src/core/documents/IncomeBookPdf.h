#pragma once

#include "IncomeBook.h"

#include <QFont>
#include <QStringList>
#include <functional>

class QPagedPaintDevice;
class QPainter;

// Lays the book of incomes and expenses out on A4 pages of a paged device, a PDF file or a
// printer: the title page, section I with the totals of the quarters, the half-year, nine months
// and the year, the reference to section I under 15 %, section IV under 6 %, and the sections
// that do not apply with their headings and "—". Safe off the interface thread.
class IncomeBookPdf
{
public:
    // Told the rows laid out so far and of how many; returning false stops the work.
    using Progress = std::function<bool(int done, int total)>;

    // The number of pages drawn; 0 when `progress` stopped it.
    static int render(const IncomeBook& book, QPagedPaintDevice& device, const Progress& progress = {});
    // Writes the book as a PDF file at `path` through a temporary file, so a failed or stopped
    // write leaves nothing; fails with AppError. False when `progress` stopped it.
    static bool write(const IncomeBook& book, const QString& path, const Progress& progress = {});

private:
    IncomeBookPdf(const IncomeBook& book, QPagedPaintDevice& device, QPainter& painter, const Progress& progress);

    bool _render();
    void _titlePage();
    bool _sectionI();
    void _reference();
    void _sectionIV();
    void _notApplicable(const QString& heading);

    // The table being laid out: its columns' widths (in points), its header, repeated on each
    // page it continues on, and how many of its last columns hold amounts (aligned right).
    void _startTable(const QList<double>& widths, const QStringList& header, int amountColumns);
    enum class RowStyle
    {
        Body,
        Header,
        Total
    };
    void _row(const QStringList& cells, RowStyle style = RowStyle::Body);
    void _totalRow(const QString& label, const QStringList& amounts);
    void _heading(const QString& text);
    void _paragraph(const QString& text, const QFont& font);
    // Starts a new page when `height` device units do not fit under the current position.
    void _ensureSpace(double height);
    void _newPage();
    void _footer();

    double _pt(double points) const;
    // The height of `text` wrapped into `width`, at most `maxLines` lines (0: no limit).
    double _wrappedHeight(const QString& text, double width, const QFont& font, int maxLines) const;
    static QString _amount(double value);

    const IncomeBook& m_book;
    QPagedPaintDevice& m_device;
    QPainter& m_painter;
    const Progress& m_progress;
    QFont m_text;
    QFont m_bold;
    QFont m_small;
    QFont m_title;
    double m_y = 0;
    int m_page = 1;
    QList<double> m_widths;
    QStringList m_header;
    int m_amountColumns = 0;
};
