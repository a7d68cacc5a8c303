#include "PdfPages.h"

#include "async/AppError.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <numeric>

namespace {
constexpr double marginPt = 36;
constexpr double footerPt = 14;
constexpr double cellPaddingPt = 2.5;
constexpr int maxCellLines = 3;
} // namespace

PdfPages::PdfPages(QPagedPaintDevice& device, QPainter& painter, const QString& footer)
    : m_device(device), m_painter(painter), m_footer(footer), m_text(font(7.5)), m_bold(font(7.5, true)),
      m_headerFont(m_bold)
{
    m_y = _pt(marginPt);
}

int PdfPages::render(QPagedPaintDevice& device, const QString& footer, const std::function<bool(PdfPages&)>& content)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&device))
        throw AppError(QStringLiteral("Не удалось начать документ"));
    PdfPages pages(device, painter, footer);
    const bool done = content(pages);
    if (done)
        pages.finish();
    painter.end();
    return done ? pages.page() : 0;
}

bool PdfPages::writeFile(const QString& path, const QString& title, const QString& footer,
                         const std::function<bool(PdfPages&)>& content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("Не удалось создать файл: ") + file.errorString());
    QPdfWriter writer(&file);
    writer.setResolution(300);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Brevink"));
    if (render(writer, footer, content) == 0)
        return false; // the temporary file goes with `file`
    if (!file.commit())
        throw AppError(QStringLiteral("Не удалось сохранить файл: ") + file.errorString());
    return true;
}

QFont PdfPages::font(double points, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void PdfPages::paragraph(const QString& text, const QFont& font, std::optional<Qt::Alignment> align)
{
    const double width = m_device.width() - 2 * _pt(marginPt);
    const double height = _wrappedHeight(text, width, font, 0);
    _ensureSpace(height);
    m_painter.setFont(font);
    const Qt::Alignment placed = align.value_or(m_page == 1 ? Qt::AlignHCenter : Qt::AlignLeft);
    m_painter.drawText(QRectF(_pt(marginPt), m_y, width, height), int(placed) | Qt::TextWordWrap, text);
    m_y += height + _pt(4);
}

void PdfPages::heading(const QString& text)
{
    m_header.clear();
    m_groups.clear();
    space(14);
    const QFont bold = font(9, true);
    // A heading never stands alone at the foot of a page.
    _ensureSpace(_wrappedHeight(text, m_device.width() - 2 * _pt(marginPt), bold, 0) + _pt(60));
    paragraph(text, bold);
    space(4);
}

void PdfPages::space(double points)
{
    m_y += _pt(points);
}

void PdfPages::startTable(const QList<double>& widths, const QStringList& header, int amountColumns,
                          const QList<Group>& groups, double headerPoints)
{
    m_widths = widths;
    m_header = header;
    m_groups = groups;
    m_headerFont = font(headerPoints, true);
    m_amountColumns = amountColumns;
    _tableHeader();
}

void PdfPages::_tableHeader()
{
    if (m_header.isEmpty())
        return;
    // The group row and the header never part at the foot of a page.
    const QFontMetricsF metrics(m_headerFont, &m_device);
    double height = 0;
    for (qsizetype column = 0; column < m_header.size(); ++column)
        height = std::max(height, _wrappedHeight(m_header[column], _pt(m_widths[column]), m_headerFont, 0));
    _ensureSpace(height + 2 * _pt(cellPaddingPt) + (m_groups.isEmpty() ? 0 : metrics.height() * 2) + _pt(20));
    _groupRow();
    row(m_header, RowStyle::Header);
}

void PdfPages::_groupRow()
{
    if (m_groups.isEmpty())
        return;
    const QFontMetricsF metrics(m_headerFont, &m_device);
    const double padding = _pt(cellPaddingPt);
    const double height = metrics.height() + 2 * padding;
    double x = _pt(marginPt);
    qsizetype column = 0;
    m_painter.setFont(m_headerFont);
    for (const Group& group : std::as_const(m_groups)) {
        double width = 0;
        for (int i = 0; i < group.columns && column < m_widths.size(); ++i)
            width += _pt(m_widths[column++]);
        const QRectF cell(x, m_y, width, height);
        m_painter.drawRect(cell);
        m_painter.drawText(cell.adjusted(padding, padding, -padding, 0), int(Qt::AlignHCenter | Qt::AlignTop),
                           group.text);
        x += width;
    }
    m_y += height;
}

void PdfPages::row(const QStringList& cells, RowStyle style)
{
    _row(cells, style, m_widths, m_amountColumns);
}

void PdfPages::_row(const QStringList& cells, RowStyle style, const QList<double>& widths, int rightAligned)
{
    const QFont& font = style == RowStyle::Body ? m_text : style == RowStyle::Header ? m_headerFont : m_bold;
    const QFontMetricsF metrics(font, &m_device);
    const int maxLines = style == RowStyle::Header ? 0 : maxCellLines;
    const double padding = _pt(cellPaddingPt);
    // Most cells fit on one line: measuring their width is far cheaper than wrapping them.
    QList<bool> oneLine(cells.size());
    double height = metrics.height();
    for (qsizetype column = 0; column < cells.size(); ++column) {
        const double inner = _pt(widths[column]) - 2 * padding;
        oneLine[column] = metrics.horizontalAdvance(cells[column]) <= inner;
        if (!oneLine[column])
            height = std::max(height, _wrappedHeight(cells[column], _pt(widths[column]), font, maxLines));
    }
    height += 2 * padding;
    if (m_y + height > _bottom()) {
        newPage();
        if (style != RowStyle::Header)
            _tableHeader();
    }
    double x = _pt(marginPt);
    m_painter.setFont(font);
    for (qsizetype column = 0; column < cells.size(); ++column) {
        const QRectF cell(x, m_y, _pt(widths[column]), height);
        m_painter.drawRect(cell);
        const bool amount = style != RowStyle::Header && column >= cells.size() - rightAligned;
        const QRectF inside = cell.adjusted(padding, padding, -padding, 0);
        if (oneLine[column]) {
            const double left = amount ? inside.right() - metrics.horizontalAdvance(cells[column]) : inside.left();
            m_painter.drawText(QPointF(left, inside.top() + metrics.ascent()), cells[column]);
        } else {
            const Qt::Alignment align = (amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
            m_painter.save();
            m_painter.setClipRect(inside);
            m_painter.drawText(inside, int(align) | Qt::TextWordWrap, cells[column]);
            m_painter.restore();
        }
        x += _pt(widths[column]);
    }
    m_y += height;
}

void PdfPages::totalRow(const QString& label, const QStringList& amounts)
{
    // The label takes the width of every column before the amounts, beside them on the right.
    const qsizetype labelColumns = m_widths.size() - amounts.size();
    QList<double> widths{std::accumulate(m_widths.begin(), m_widths.begin() + labelColumns, 0.0)};
    widths += m_widths.mid(labelColumns);
    _row(QStringList{label} + amounts, RowStyle::Total, widths, int(amounts.size()) + 1);
}

void PdfPages::image(const QImage& image, double sizePoints, const QString& caption)
{
    const double size = _pt(sizePoints);
    const double gap = _pt(10);
    const double textWidth = m_device.width() - 2 * _pt(marginPt) - size - gap;
    _ensureSpace(std::max(size, _wrappedHeight(caption, textWidth, m_text, 0)));
    m_painter.drawImage(QRectF(_pt(marginPt), m_y, size, size), image);
    m_painter.setFont(m_text);
    m_painter.drawText(QRectF(_pt(marginPt) + size + gap, m_y, textWidth, size),
                       int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextWordWrap, caption);
    m_y += size + _pt(4);
}

void PdfPages::setBodyPoints(double points)
{
    m_text = font(points);
    m_bold = font(points, true);
}

void PdfPages::newPage()
{
    _footer();
    m_device.newPage();
    ++m_page;
    m_y = _pt(marginPt);
}

void PdfPages::finish()
{
    _footer();
}

void PdfPages::_ensureSpace(double height)
{
    if (m_y + height > _bottom())
        newPage();
}

void PdfPages::_footer()
{
    m_painter.setFont(font(6.5));
    const double width = m_device.width() - 2 * _pt(marginPt);
    m_painter.drawText(QRectF(_pt(marginPt), m_device.height() - _pt(marginPt), width, _pt(12)),
                       Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 · страница %2").arg(m_footer).arg(m_page));
}

double PdfPages::_pt(double points) const
{
    return points * m_device.logicalDpiY() / 72.0;
}

double PdfPages::_bottom() const
{
    return m_device.height() - _pt(marginPt + footerPt);
}

double PdfPages::_wrappedHeight(const QString& text, double width, const QFont& font, int maxLines) const
{
    const QFontMetricsF metrics(font, &m_device);
    const double inner = width - 2 * _pt(cellPaddingPt);
    const double height =
        std::max(metrics.boundingRect(QRectF(0, 0, inner, 1e6), Qt::TextWordWrap, text).height(), metrics.height());
    return maxLines > 0 ? std::min(height, maxLines * metrics.lineSpacing()) : height;
}
