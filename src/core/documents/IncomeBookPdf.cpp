#include "IncomeBookPdf.h"

#include "PdfPages.h"
#include "format/AppFormat.h"

namespace {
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

// An entry's empty column stays empty rather than reading 0,00.
QString amountOrNothing(double value)
{
    return value == 0 ? QString() : formatAmount(value);
}
} // namespace

IncomeBookPdf::IncomeBookPdf(const IncomeBook& book, PdfPages& pages, const Progress& progress)
    : m_book(book), m_pages(pages), m_progress(progress)
{}

std::function<bool(PdfPages&)> IncomeBookPdf::_layout(const IncomeBook& book, const Progress& progress)
{
    return [&book, &progress](PdfPages& pages) { return IncomeBookPdf(book, pages, progress)._content(); };
}

QString IncomeBookPdf::_footer(const IncomeBook& book)
{
    return QStringLiteral("Книга учёта доходов и расходов за %1 год").arg(book.year);
}

int IncomeBookPdf::render(const IncomeBook& book, QPagedPaintDevice& device, const Progress& progress)
{
    return PdfPages::render(device, _footer(book), _layout(book, progress));
}

bool IncomeBookPdf::write(const IncomeBook& book, const QString& path, const Progress& progress)
{
    return PdfPages::writeFile(path, _footer(book), _footer(book), _layout(book, progress));
}

bool IncomeBookPdf::_content()
{
    _titlePage();
    m_pages.newPage();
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
    return !m_progress || m_progress(int(m_book.entries.size()), int(m_book.entries.size()));
}

void IncomeBookPdf::_titlePage()
{
    m_pages.space(60);
    m_pages.paragraph(QStringLiteral("КНИГА"), PdfPages::font(13, true));
    m_pages.paragraph(QStringLiteral("учета доходов и расходов организаций и индивидуальных предпринимателей, "
                                     "применяющих упрощенную систему налогообложения"),
                      PdfPages::font(11, true));
    m_pages.paragraph(QStringLiteral("на %1 год").arg(m_book.year), PdfPages::font(11, true));
    m_pages.space(30);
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
    m_pages.startTable({200, 323}, {}, 0);
    for (const auto& [label, value] : fields)
        m_pages.row({label, value});
}

bool IncomeBookPdf::_sectionI()
{
    m_pages.heading(QStringLiteral("I. Доходы и расходы"));
    m_pages.startTable({30, 92, 201, 100, 100},
                       {QStringLiteral("№ п/п"), QStringLiteral("Дата и номер первичного документа"),
                        QStringLiteral("Содержание операции"),
                        QStringLiteral("Доходы, учитываемые при исчислении налоговой базы"),
                        QStringLiteral("Расходы, учитываемые при исчислении налоговой базы")},
                       2);
    m_pages.row(
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")},
        PdfPages::RowStyle::Header);
    const bool expenses = m_book.regime == TaxRegime::Usn15;
    const qsizetype total = m_book.entries.size();
    qsizetype next = 0;
    for (int quarter = 1; quarter <= 4; ++quarter) {
        for (; next < total && (m_book.entries[next].date.month() - 1) / 3 + 1 == quarter; ++next) {
            const IncomeBookEntry& entry = m_book.entries[next];
            const int pageBefore = m_pages.page();
            m_pages.row({QString::number(next + 1), entry.document, entry.content, amountOrNothing(entry.income),
                         expenses ? amountOrNothing(entry.expense) : QString()});
            if (m_pages.page() != pageBefore && m_progress && !m_progress(int(next), int(total)))
                return false;
        }
        for (const QString& label : periodTotalsAfter(quarter)) {
            const IncomeBook::Totals totals =
                label.contains(QStringLiteral("квартал")) ? m_book.quarter(quarter) : m_book.upTo(quarter);
            m_pages.totalRow(label, {formatAmount(totals.income), expenses ? formatAmount(totals.expense) : QString()});
        }
    }
    return true;
}

void IncomeBookPdf::_reference()
{
    const IncomeBook::Totals year = m_book.upTo(4);
    m_pages.heading(QStringLiteral("Справка к разделу I"));
    m_pages.startTable({42, 361, 120},
                       {QStringLiteral("Код строки"), QStringLiteral("Показатель"), QStringLiteral("Сумма")}, 1);
    m_pages.row({QStringLiteral("010"), QStringLiteral("Доходы"), formatAmount(year.income)});
    m_pages.row({QStringLiteral("020"), QStringLiteral("Расходы"), formatAmount(year.expense)});
    m_pages.row({QStringLiteral("030"),
                 QStringLiteral("Разница между суммой уплаченного минимального налога и суммой исчисленного в общем "
                                "порядке налога за предыдущий налоговый период"),
                 formatAmount(m_book.previousMinimumDifference)});
    m_pages.row({QStringLiteral("040"), QStringLiteral("Итого получено: доходов (код 010 − код 020 − код 030)"),
                 formatAmount(m_book.base())});
    m_pages.row(
        {QStringLiteral("041"), QStringLiteral("убытков (код 020 + код 030 − код 010)"), formatAmount(m_book.loss())});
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
    m_pages.heading(heading);
    m_pages.startTable({30, 92, 80, 201, 120},
                       {QStringLiteral("№ п/п"), QStringLiteral("Дата и номер первичного документа"),
                        QStringLiteral("Период, за который произведена уплата"), QStringLiteral("Содержание"),
                        QStringLiteral("Сумма страховых взносов")},
                       1);
    int number = 0;
    for (const IncomeBookContribution& contribution : m_book.contributions) {
        m_pages.row({QString::number(++number), contribution.date.toString(QStringLiteral("dd.MM.yyyy")),
                     contribution.period, contribution.what, formatAmount(contribution.amount)});
    }
    double upTo = 0;
    for (int quarter = 1; quarter <= 4; ++quarter) {
        const double inQuarter = m_book.contributionsIn(quarter);
        upTo += inQuarter;
        for (const QString& label : periodTotalsAfter(quarter))
            m_pages.totalRow(label, {formatAmount(label.contains(QStringLiteral("квартал")) ? inQuarter : upTo)});
    }
}

void IncomeBookPdf::_notApplicable(const QString& heading)
{
    m_pages.heading(heading);
    m_pages.paragraph(QStringLiteral("—"), PdfPages::font(7.5));
}
