#include "PdfPages.h"

#include "async/AppError.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>

namespace {
constexpr double marginPt = 36;
constexpr double footerPt = 14;
constexpr double cellPaddingPt = 2.5;
constexpr int maxCellLines = 3;
} // namespace

PdfPages::PdfPages(QPagedPaintDevice& device, QPainter& painter, const QString& footer)
    : m_device(device), m_painter(painter), m_footer(footer), m_text(font(7.5)), m_bold(font(7.5, true))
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

void PdfPages::paragraph(const QString& text, const QFont& font)
{
    const double width = m_device.width() - 2 * _pt(marginPt);
    const double height = _wrappedHeight(text, width, font, 0);
    _ensureSpace(height);
    m_painter.setFont(font);
    const Qt::Alignment align = m_page == 1 ? Qt::AlignHCenter : Qt::AlignLeft;
    m_painter.drawText(QRectF(_pt(marginPt), m_y, width, height), int(align) | Qt::TextWordWrap, text);
    m_y += height + _pt(4);
}

void PdfPages::heading(const QString& text)
{
    m_header.clear();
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

void PdfPages::startTable(const QList<double>& widths, const QStringList& header, int amountColumns)
{
    m_widths = widths;
    m_header = header;
    m_amountColumns = amountColumns;
    if (!header.isEmpty())
        row(header, RowStyle::Header);
}

void PdfPages::row(const QStringList& cells, RowStyle style)
{
    const QFont& font = style == RowStyle::Body ? m_text : m_bold;
    const QFontMetricsF metrics(font, &m_device);
    const int maxLines = style == RowStyle::Header ? 0 : maxCellLines;
    const double padding = _pt(cellPaddingPt);
    // Most cells fit on one line: measuring their width is far cheaper than wrapping them.
    QList<bool> oneLine(cells.size());
    double height = metrics.height();
    for (qsizetype column = 0; column < cells.size(); ++column) {
        const double inner = _pt(m_widths[column]) - 2 * padding;
        oneLine[column] = metrics.horizontalAdvance(cells[column]) <= inner;
        if (!oneLine[column])
            height = std::max(height, _wrappedHeight(cells[column], _pt(m_widths[column]), font, maxLines));
    }
    height += 2 * padding;
    if (m_y + height > _bottom()) {
        newPage();
        if (!m_header.isEmpty() && style != RowStyle::Header)
            row(m_header, RowStyle::Header);
    }
    double x = _pt(marginPt);
    m_painter.setFont(font);
    for (qsizetype column = 0; column < cells.size(); ++column) {
        const QRectF cell(x, m_y, _pt(m_widths[column]), height);
        m_painter.drawRect(cell);
        const bool amount = style != RowStyle::Header && column >= m_widths.size() - m_amountColumns;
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
        x += _pt(m_widths[column]);
    }
    m_y += height;
}

void PdfPages::totalRow(const QString& label, const QStringList& amounts)
{
    QStringList cells(m_widths.size() - amounts.size());
    cells.last() = label;
    row(cells + amounts, RowStyle::Total);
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
