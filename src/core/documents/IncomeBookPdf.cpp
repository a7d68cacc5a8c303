#include "IncomeBookPdf.h"

#include "async/AppError.h"
#include "format/AppFormat.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {
constexpr double marginPt = 36;
constexpr double cellPaddingPt = 2.5;
constexpr int maxContentLines = 3;

const char16_t* const quarterNames[] = {u"I квартал", u"II квартал", u"III квартал", u"IV квартал"};

QString quarterName(int quarter)
{
    return QString::fromUtf16(quarterNames[quarter - 1]);
}

// The totals rows after each quarter, as the form has them.
QStringList periodTotalsAfter(int quarter)
{
    QStringList labels{QStringLiteral("Итого за ") + quarterName(quarter)};
    if (quarter == 2)
        labels << QStringLiteral("Итого за полугодие");
    else if (quarter == 3)
        labels << QStringLiteral("Итого за 9 месяцев");
    else if (quarter == 4)
        labels << QStringLiteral("Итого за год");
    return labels;
}

QFont font(double points, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
} // namespace

IncomeBookPdf::IncomeBookPdf(const IncomeBook& book, QPagedPaintDevice& device, QPainter& painter,
                             const Progress& progress)
    : m_book(book), m_device(device), m_painter(painter), m_progress(progress), m_text(font(7.5)),
      m_bold(font(7.5, true)), m_small(font(6.5)), m_title(font(13, true))
{}

int IncomeBookPdf::render(const IncomeBook& book, QPagedPaintDevice& device, const Progress& progress)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&device))
        throw AppError(QStringLiteral("Не удалось начать документ"));
    IncomeBookPdf pdf(book, device, painter, progress);
    const bool done = pdf._render();
    painter.end();
    return done ? pdf.m_page : 0;
}

bool IncomeBookPdf::write(const IncomeBook& book, const QString& path, const Progress& progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("Не удалось создать файл: ") + file.errorString());
    QPdfWriter writer(&file);
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("Книга учёта доходов и расходов за %1 год").arg(book.year));
    writer.setCreator(QStringLiteral("Brevink"));
    if (render(book, writer, progress) == 0)
        return false; // the temporary file goes with `file`
    if (!file.commit())
        throw AppError(QStringLiteral("Не удалось сохранить файл: ") + file.errorString());
    return true;
}

bool IncomeBookPdf::_render()
{
    _titlePage();
    _newPage();
    if (!_sectionI())
        return false;
    if (m_book.regime == TaxRegime::Usn15)
        _reference();
    _notApplicable(
        QStringLiteral("II. Расчет расходов на приобретение (сооружение, изготовление) основных средств и "
                       "на приобретение (создание самим налогоплательщиком) нематериальных активов, "
                       "учитываемых при исчислении налоговой базы по налогу за отчетный (налоговый) период"));
    _notApplicable(QStringLiteral("III. Расчет суммы убытка, уменьшающей налоговую базу по налогу, уплачиваемому в "
                                  "связи с применением упрощенной системы налогообложения"));
    _sectionIV();
    _notApplicable(QStringLiteral("V. Сумма торгового сбора, уменьшающая сумму налога, уплачиваемого в связи с "
                                  "применением упрощенной системы налогообложения (авансовых платежей по налогу), "
                                  "исчисленного по объекту налогообложения от вида предпринимательской деятельности, "
                                  "в отношении которого установлен торговый сбор"));
    _footer();
    return !m_progress || m_progress(int(m_book.entries.size()), int(m_book.entries.size()));
}

void IncomeBookPdf::_titlePage()
{
    m_y = _pt(marginPt + 60);
    _paragraph(QStringLiteral("КНИГА"), m_title);
    _paragraph(QStringLiteral("учета доходов и расходов организаций и индивидуальных предпринимателей, "
                              "применяющих упрощенную систему налогообложения"),
               font(11, true));
    _paragraph(QStringLiteral("на %1 год").arg(m_book.year), font(11, true));
    m_y += _pt(30);
    const auto given = [](const QString& text) { return text.trimmed().isEmpty() ? QStringLiteral("—") : text; };
    const QList<std::pair<QString, QString>> fields{
        {QStringLiteral("Налогоплательщик (фамилия, имя, отчество индивидуального предпринимателя)"),
         given(m_book.taxpayerName)},
        {QStringLiteral("Идентификационный номер налогоплательщика (ИНН)"), given(m_book.inn)},
        {QStringLiteral("Объект налогообложения"), m_book.objectOfTaxation()},
        {QStringLiteral("Единица измерения"), QStringLiteral("руб.")},
        {QStringLiteral("Адрес места жительства индивидуального предпринимателя"), QString()},
        {QStringLiteral("Номера расчетных и иных счетов, открытых в учреждениях банков"), QString()},
    };
    _startTable({200, 323}, {}, 0);
    for (const auto& [label, value] : fields)
        _row({label, value});
}

bool IncomeBookPdf::_sectionI()
{
    _heading(QStringLiteral("I. Доходы и расходы"));
    _startTable({30, 92, 201, 100, 100},
                {QStringLiteral("№ п/п"), QStringLiteral("Дата и номер первичного документа"),
                 QStringLiteral("Содержание операции"),
                 QStringLiteral("Доходы, учитываемые при исчислении налоговой базы"),
                 QStringLiteral("Расходы, учитываемые при исчислении налоговой базы")},
                2);
    _row({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")},
         RowStyle::Header);
    const bool expenses = m_book.regime == TaxRegime::Usn15;
    const qsizetype total = m_book.entries.size();
    qsizetype next = 0;
    for (int quarter = 1; quarter <= 4; ++quarter) {
        for (; next < total && (m_book.entries[next].date.month() - 1) / 3 + 1 == quarter; ++next) {
            const IncomeBookEntry& entry = m_book.entries[next];
            const int pageBefore = m_page;
            _row({QString::number(next + 1), entry.document, entry.content, _amount(entry.income),
                  expenses ? _amount(entry.expense) : QString()});
            if (m_page != pageBefore && m_progress && !m_progress(int(next), int(total)))
                return false;
        }
        for (const QString& label : periodTotalsAfter(quarter)) {
            const IncomeBook::Totals totals =
                label.contains(QStringLiteral("квартал")) ? m_book.quarter(quarter) : m_book.upTo(quarter);
            _totalRow(label, {formatAmount(totals.income), expenses ? formatAmount(totals.expense) : QString()});
        }
    }
    return true;
}

void IncomeBookPdf::_reference()
{
    const IncomeBook::Totals year = m_book.upTo(4);
    _heading(QStringLiteral("Справка к разделу I"));
    _startTable({42, 361, 120}, {QStringLiteral("Код строки"), QStringLiteral("Показатель"), QStringLiteral("Сумма")},
                1);
    _row({QStringLiteral("010"), QStringLiteral("Доходы"), formatAmount(year.income)});
    _row({QStringLiteral("020"), QStringLiteral("Расходы"), formatAmount(year.expense)});
    _row({QStringLiteral("030"),
          QStringLiteral("Разница между суммой уплаченного минимального налога и суммой исчисленного в общем "
                         "порядке налога за предыдущий налоговый период"),
          formatAmount(m_book.previousMinimumDifference)});
    _row({QStringLiteral("040"), QStringLiteral("Итого получено: доходов (код 010 − код 020 − код 030)"),
          formatAmount(m_book.base())});
    _row({QStringLiteral("041"), QStringLiteral("убытков (код 020 + код 030 − код 010)"), formatAmount(m_book.loss())});
}

void IncomeBookPdf::_sectionIV()
{
    const QString heading =
        QStringLiteral("IV. Расходы, предусмотренные пунктом 3.1 статьи 346.21 Налогового кодекса Российской "
                       "Федерации, уменьшающие сумму налога, уплачиваемого в связи с применением упрощенной системы "
                       "налогообложения (авансовых платежей по налогу)");
    if (m_book.regime != TaxRegime::Usn6) {
        _notApplicable(heading);
        return;
    }
    _heading(heading);
    _startTable({30, 92, 80, 201, 120},
                {QStringLiteral("№ п/п"), QStringLiteral("Дата и номер первичного документа"),
                 QStringLiteral("Период, за который произведена уплата"), QStringLiteral("Содержание"),
                 QStringLiteral("Сумма страховых взносов")},
                1);
    int number = 0;
    for (const IncomeBookContribution& contribution : m_book.contributions) {
        _row({QString::number(++number), contribution.date.toString(QStringLiteral("dd.MM.yyyy")), contribution.period,
              contribution.what, formatAmount(contribution.amount)});
    }
    double upTo = 0;
    for (int quarter = 1; quarter <= 4; ++quarter) {
        const double inQuarter = m_book.contributionsIn(quarter);
        upTo += inQuarter;
        for (const QString& label : periodTotalsAfter(quarter))
            _totalRow(label, {formatAmount(label.contains(QStringLiteral("квартал")) ? inQuarter : upTo)});
    }
}

void IncomeBookPdf::_notApplicable(const QString& heading)
{
    _heading(heading);
    _paragraph(QStringLiteral("—"), m_text);
}

void IncomeBookPdf::_startTable(const QList<double>& widths, const QStringList& header, int amountColumns)
{
    m_widths = widths;
    m_header = header;
    m_amountColumns = amountColumns;
    if (!header.isEmpty())
        _row(header, RowStyle::Header);
}

void IncomeBookPdf::_row(const QStringList& cells, RowStyle style)
{
    const QFont& font = style == RowStyle::Body ? m_text : m_bold;
    // A row of the book is not a page of text: long contents stop at three lines.
    const int maxLines = style == RowStyle::Header ? 0 : maxContentLines;
    double height = 0;
    for (qsizetype column = 0; column < cells.size(); ++column)
        height = std::max(height, _wrappedHeight(cells[column], _pt(m_widths[column]), font, maxLines));
    height += 2 * _pt(cellPaddingPt);
    const double pageTop = _pt(marginPt);
    if (m_y + height > m_device.height() - _pt(marginPt + 14)) {
        _newPage();
        if (!m_header.isEmpty() && style != RowStyle::Header)
            _row(m_header, RowStyle::Header); // the header again on each page the table continues on
    }
    m_y = std::max(m_y, pageTop);
    double x = _pt(marginPt);
    m_painter.setFont(font);
    for (qsizetype column = 0; column < cells.size(); ++column) {
        const QRectF cell(x, m_y, _pt(m_widths[column]), height);
        m_painter.drawRect(cell);
        const bool amount = style != RowStyle::Header && column >= m_widths.size() - m_amountColumns;
        const Qt::Alignment align = (amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        const QRectF inside = cell.adjusted(_pt(cellPaddingPt), _pt(cellPaddingPt), -_pt(cellPaddingPt), 0);
        m_painter.save();
        m_painter.setClipRect(inside);
        m_painter.drawText(inside, int(align) | Qt::TextWordWrap, cells[column]);
        m_painter.restore();
        x += _pt(m_widths[column]);
    }
    m_y += height;
}

void IncomeBookPdf::_totalRow(const QString& label, const QStringList& amounts)
{
    QStringList cells(m_widths.size() - amounts.size());
    cells.last() = label;
    _row(cells + amounts, RowStyle::Total);
}

void IncomeBookPdf::_heading(const QString& text)
{
    m_header.clear();
    m_y += _pt(14);
    const QFont heading = font(9, true);
    _ensureSpace(_wrappedHeight(text, m_device.width() - 2 * _pt(marginPt), heading, 0) + _pt(60));
    _paragraph(text, heading);
    m_y += _pt(4);
}

void IncomeBookPdf::_paragraph(const QString& text, const QFont& font)
{
    const double width = m_device.width() - 2 * _pt(marginPt);
    const double height = _wrappedHeight(text, width, font, 0);
    _ensureSpace(height);
    m_painter.setFont(font);
    const bool centred = m_page == 1;
    m_painter.drawText(QRectF(_pt(marginPt), m_y, width, height),
                       int(centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::TextWordWrap, text);
    m_y += height + _pt(4);
}

void IncomeBookPdf::_ensureSpace(double height)
{
    if (m_y + height > m_device.height() - _pt(marginPt + 14))
        _newPage();
}

void IncomeBookPdf::_newPage()
{
    _footer();
    m_device.newPage();
    ++m_page;
    m_y = _pt(marginPt);
}

void IncomeBookPdf::_footer()
{
    m_painter.setFont(m_small);
    const double width = m_device.width() - 2 * _pt(marginPt);
    m_painter.drawText(
        QRectF(_pt(marginPt), m_device.height() - _pt(marginPt), width, _pt(12)), Qt::AlignRight | Qt::AlignVCenter,
        QStringLiteral("Книга учёта доходов и расходов за %1 год · страница %2").arg(m_book.year).arg(m_page));
}

double IncomeBookPdf::_pt(double points) const
{
    return points * m_device.logicalDpiY() / 72.0;
}

double IncomeBookPdf::_wrappedHeight(const QString& text, double width, const QFont& font, int maxLines) const
{
    const QFontMetricsF metrics(font, &m_device);
    const double inner = width - 2 * _pt(cellPaddingPt);
    const double height =
        std::max(metrics.boundingRect(QRectF(0, 0, inner, 1e6), Qt::TextWordWrap, text).height(), metrics.height());
    return maxLines > 0 ? std::min(height, maxLines * metrics.lineSpacing()) : height;
}

QString IncomeBookPdf::_amount(double value)
{
    return value == 0 ? QString() : formatAmount(value);
}
