#pragma once

#include <QFont>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

class QImage;
class QPagedPaintDevice;
class QPainter;

// Lays text and ruled tables out down A4 pages of a paged device (a PDF file or a printer), in
// points, starting a new page where the next piece does not fit and repeating a table's header
// on each page it continues on. Every page ends with `footer` and its number.
class PdfPages
{
public:
    enum class RowStyle
    {
        Body,
        Header,
        Total
    };

    // Lays `content` out on `device` set to A4 portrait; the number of pages, 0 when `content`
    // gave up (false). Safe off the interface thread.
    static int render(QPagedPaintDevice& device, const QString& footer, const std::function<bool(PdfPages&)>& content);
    // Renders into a PDF file at `path` through a temporary file, so a failed or abandoned write
    // leaves nothing; fails with AppError. False when `content` gave up.
    static bool writeFile(const QString& path, const QString& title, const QString& footer,
                          const std::function<bool(PdfPages&)>& content);

    int page() const { return m_page; }
    // The first page's paragraphs are centred (a title) unless `align` says otherwise.
    void paragraph(const QString& text, const QFont& font, std::optional<Qt::Alignment> align = std::nullopt);
    void heading(const QString& text);
    void space(double points);
    // A heading over several neighbouring columns of a table's header ("Сумма" over the amounts).
    struct Group
    {
        QString text;
        int columns = 1;
    };
    // A table with its columns' widths in points (together at most 523, the width of the text), its
    // header (none when empty) and how many of its last columns hold amounts (aligned right).
    // `groups` (together as many columns as the table) make a row above the header; both repeat
    // on each page the table continues on, in bold of `headerPoints`.
    void startTable(const QList<double>& widths, const QStringList& header, int amountColumns,
                    const QList<Group>& groups = {}, double headerPoints = 7.5);
    // Long body and total cells stop at three lines: a row is not a page of text.
    void row(const QStringList& cells, RowStyle style = RowStyle::Body);
    // A bold row with `label` over the columns before `amounts`, which fill the last columns.
    void totalRow(const QString& label, const QStringList& amounts);
    void newPage();
    // `image` `sizePoints` square at the left, `caption` beside it (a payment's QR code and what
    // it is for); kept together on one page.
    void image(const QImage& image, double sizePoints, const QString& caption);
    // The tables' body and total text (7.5 points unless set): a document of one page reads
    // larger than a book of many.
    void setBodyPoints(double points);

    static QFont font(double points, bool bold = false);

private:
    PdfPages(QPagedPaintDevice& device, QPainter& painter, const QString& footer);

    void finish();
    void _ensureSpace(double height);
    void _footer();
    double _pt(double points) const;
    double _bottom() const;
    double _wrappedHeight(const QString& text, double width, const QFont& font, int maxLines) const;
    // A row whose cells have `widths`; the last `rightAligned` cells hold amounts.
    void _row(const QStringList& cells, RowStyle style, const QList<double>& widths, int rightAligned);
    void _tableHeader();
    void _groupRow();

    QPagedPaintDevice& m_device;
    QPainter& m_painter;
    QString m_footer;
    QFont m_text;
    QFont m_bold;
    double m_y = 0;
    int m_page = 1;
    QList<double> m_widths;
    QStringList m_header;
    QList<Group> m_groups;
    QFont m_headerFont;
    int m_amountColumns = 0;
};
