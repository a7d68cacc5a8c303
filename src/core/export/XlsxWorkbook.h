#pragma once

#include <QDate>
#include <QString>
#include <memory>

// An Excel workbook (.xlsx), written with libxlsxwriter beside its place and renamed into place
// when whole, so a failed write leaves nothing at `path` and never half of a file. Rows go out in
// order, one at a time (the library's constant-memory mode), so a long ledger costs little memory.
// Text goes into cells as text: a description that starts with "=" is never a formula.
class XlsxWorkbook
{
public:
    // The cell looks of the workbooks, shown by Excel in the user's own number format.
    enum class Style
    {
        Plain,
        Header,     // bold, on a tint, a line under it
        Date,       // dd.mm.yyyy
        Money,      // grouped digits, two decimals
        Total,      // bold text with a line above
        MoneyTotal, // Money in bold with a line above
    };

    explicit XlsxWorkbook(const QString& path);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // Starts a sheet; the cells that follow go to it.
    void addSheet(const QString& name);
    // Column widths in characters, as Excel counts them.
    void setColumnWidth(int column, double width);
    // The first `rows` rows stay in view while the rest scrolls.
    void freezeRows(int rows);
    void autofilter(int firstRow, int firstColumn, int lastRow, int lastColumn);

    void text(int row, int column, const QString& text, Style style = Style::Plain);
    void number(int row, int column, double value, Style style = Style::Money);
    void date(int row, int column, QDate date, Style style = Style::Date);
    // `result` is what the formula gives now, for readers that do not calculate.
    void formula(int row, int column, const QString& formula, double result, Style style = Style::MoneyTotal);

    // Finishes the file and puts it at its path; fails with an AppError naming the file.
    void close();

    // "A1"-style reference of a cell, rows and columns from 0.
    static QString cell(int row, int column);

private:
    struct Writer;
    std::unique_ptr<Writer> m_writer;
};
