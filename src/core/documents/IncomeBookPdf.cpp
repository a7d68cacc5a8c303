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
    _sectionIII();
    _sectionIV();
    _notApplicable(QStringLiteral("V. Сумма торгового сбора, уменьшающая сумму налога, уплачиваемого в связи с "
                                  "применением упрощенной системы налогообложения (авансовых платежей по налогу), "
                                  "исчисленного по объекту налогообложения от вида предпринимательской деятельности, "
                                  "в отношении которого установлен торговый сбор"));
    _lacingSheet();
    return !m_progress || m_progress(int(m_book.entries.size()), int(m_book.entries.size()));
}

void IncomeBookPdf::_titlePage()
{
    // The form as приказ Минфина России от 22.10.2012 № 135н (приложение № 1, в редакции приказа
    // от 07.12.2016 № 227н) prints it: its header, the codes box and the title page's lines.
    m_pages.paragraph(QStringLiteral("Приложение № 1\nк приказу Министерства финансов Российской Федерации\n"
                                     "от 22.10.2012 № 135н\n(в ред. приказа Минфина России от 07.12.2016 № 227н)"),
                      PdfPages::font(7), Qt::AlignRight);
    m_pages.space(24);
    m_pages.paragraph(QStringLiteral("КНИГА"), PdfPages::font(13, true));
    m_pages.paragraph(QStringLiteral("учета доходов и расходов организаций и индивидуальных предпринимателей, "
                                     "применяющих упрощенную систему налогообложения"),
                      PdfPages::font(11, true));
    m_pages.paragraph(QStringLiteral("на %1 год").arg(m_book.year), PdfPages::font(11, true));
    m_pages.space(18);
    const auto given = [](const QString& text) { return text.trimmed().isEmpty() ? QStringLiteral("—") : text; };
    const QString made = m_book.made.isValid() ? m_book.made.toString(QStringLiteral("yyyy MM dd")) : QString();
    m_pages.startTable({283, 140, 100}, {}, 0);
    m_pages.row({QString(), QString(), QStringLiteral("Коды")}, PdfPages::RowStyle::Total);
    m_pages.row({QString(), QStringLiteral("Форма по ОКУД"), QString()});
    m_pages.row({QString(), QStringLiteral("Дата (год, месяц, число)"), made});
    m_pages.row({QStringLiteral("Налогоплательщик (наименование организации / фамилия, имя, отчество "
                                "индивидуального предпринимателя): ") +
                     given(m_book.taxpayerName),
                 QStringLiteral("по ОКПО"), QString()});
    m_pages.row({QStringLiteral("Идентификационный номер налогоплательщика — индивидуального предпринимателя (ИНН)"),
                 QStringLiteral("ИНН"), given(m_book.inn)});
    m_pages.row({QStringLiteral("Объект налогообложения: ") + m_book.objectOfTaxation() +
                     QStringLiteral(" (статья 346.14 Налогового кодекса Российской Федерации)"),
                 QString(), QString()});
    m_pages.row({QStringLiteral("Единица измерения: руб."), QStringLiteral("по ОКЕИ"), QStringLiteral("383")});
    m_pages.space(12);
    m_pages.startTable({250, 273}, {}, 0);
    m_pages.row({QStringLiteral("Адрес места нахождения организации (места жительства индивидуального "
                                "предпринимателя)"),
                 given(m_book.address)});
    m_pages.row({QStringLiteral("Номера расчетных и иных счетов, открытых в учреждениях банков (номера расчетных и "
                                "иных счетов и наименование соответствующих банков)"),
                 given(m_book.bankAccounts)});
}

bool IncomeBookPdf::_sectionI()
{
    m_pages.heading(QStringLiteral("I. Доходы и расходы"));
    m_pages.startTable({30, 92, 201, 100, 100},
                       {QStringLiteral("№ п/п"), QStringLiteral("Дата и номер первичного документа"),
                        QStringLiteral("Содержание операции"),
                        QStringLiteral("Доходы, учитываемые при исчислении налоговой базы"),
                        QStringLiteral("Расходы, учитываемые при исчислении налоговой базы")},
                       2, {{QStringLiteral("Регистрация"), 3}, {QStringLiteral("Сумма"), 2}});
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

void IncomeBookPdf::_sectionIII()
{
    const QString heading = QStringLiteral("III. Расчет суммы убытка, уменьшающей налоговую базу по налогу, "
                                           "уплачиваемому в связи с применением упрощенной системы налогообложения");
    if (m_book.regime != TaxRegime::Usn15) {
        _notApplicable(heading);
        return;
    }
    // НК РФ ст. 346.18 п. 7: the losses of the ten years before, taken oldest first.
    m_pages.heading(heading + QStringLiteral(", за %1 год").arg(m_book.year));
    m_pages.startTable({42, 361, 120},
                       {QStringLiteral("Код строки"), QStringLiteral("Показатель"), QStringLiteral("Сумма")}, 1);
    double atStart = 0;
    for (double loss : m_book.lossesAtStart)
        atStart += loss;
    double carriedOn = 0;
    for (double loss : m_book.lossesCarriedOn)
        carriedOn += loss;
    m_pages.row({QStringLiteral("010"),
                 QStringLiteral("Сумма убытков, полученных по итогам предыдущих налоговых периодов, которые не были "
                                "перенесены на начало истекшего налогового периода, — всего"),
                 formatAmount(atStart)});
    _lossesByYear(m_book.lossesAtStart, 20);
    m_pages.row({QStringLiteral("120"),
                 QStringLiteral("Налоговая база за истекший налоговый период, которая может быть уменьшена на убытки "
                                "прошлых налоговых периодов (код 040 справки к разделу I)"),
                 formatAmount(m_book.base())});
    m_pages.row({QStringLiteral("130"),
                 QStringLiteral("Сумма убытков прошлых налоговых периодов, на которую налогоплательщик фактически "
                                "уменьшил налоговую базу за истекший налоговый период"),
                 formatAmount(m_book.lossUsed)});
    m_pages.row({QStringLiteral("140"),
                 QStringLiteral("Сумма убытка за истекший налоговый период (код 041 справки к разделу I)"),
                 formatAmount(m_book.loss())});
    m_pages.row({QStringLiteral("150"),
                 QStringLiteral("Сумма убытков на начало следующего налогового периода, которые налогоплательщик "
                                "вправе перенести на будущие налоговые периоды"),
                 formatAmount(carriedOn)});
    _lossesByYear(m_book.lossesCarriedOn, 160);
}

void IncomeBookPdf::_lossesByYear(const QMap<int, double>& losses, int firstCode)
{
    // Ten lines, one a year, oldest first, as many as there are losses.
    int code = firstCode;
    for (auto loss = losses.begin(); loss != losses.end(); ++loss, code += 10)
        m_pages.row({QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')),
                     QStringLiteral("в том числе за %1 год").arg(loss.key()), formatAmount(loss.value())});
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
    // The form's ten columns. A sole trader's own contributions are one sum for pension and
    // medical insurance since 2023 (НК РФ ст. 430 п. 1.2): the book has no column of that sum, so
    // they go to column 4, the pension insurance, and column 10 totals the row.
    m_pages.startTable(
        {22, 54, 86, 49, 49, 49, 49, 49, 49, 56},
        {QStringLiteral("№ п/п"), QStringLiteral("Дата и номер первичного документа"),
         QStringLiteral("Период, за который произведена уплата страховых взносов, выплата пособия по временной "
                        "нетрудо\u00ADспособ\u00ADности, предусмотренных в графах 4 — 9"),
         QStringLiteral("Страховые взносы на обязательное пенсионное страхование"),
         QStringLiteral("Страховые взносы на обязательное социальное страхование на случай временной "
                        "нетрудо\u00ADспособ\u00ADности и в связи с материн\u00ADством"),
         QStringLiteral("Страховые взносы на обязательное медицинское страхование"),
         QStringLiteral("Страховые взносы на обязательное социальное страхование от несчастных случаев на "
                        "производ\u00ADстве и профессио\u00ADнальных заболе\u00ADваний"),
         QStringLiteral("Расходы по выплате пособия по временной нетрудо\u00ADспособ\u00ADности"),
         QStringLiteral("Платежи (взносы) по договорам добровольного личного страхования"),
         QStringLiteral("Итого (руб.)")},
        7, {{QString(), 3}, {QStringLiteral("Сумма (руб.)"), 7}}, 5.5);
    m_pages.row({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                 QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                 QStringLiteral("9"), QStringLiteral("10")},
                PdfPages::RowStyle::Header);
    int number = 0;
    double upTo = 0;
    for (int quarter = 1; quarter <= 4; ++quarter) {
        for (const IncomeBookContribution& contribution : m_book.contributions) {
            if (m_book.quarterOf(contribution) != quarter)
                continue;
            const QString amount = formatAmount(contribution.amount);
            m_pages.row({QString::number(++number), contribution.date.toString(QStringLiteral("dd.MM.yyyy")),
                         contribution.period + QStringLiteral(", ") + contribution.what, amount, QString(), QString(),
                         QString(), QString(), QString(), amount});
        }
        const double inQuarter = m_book.contributionsIn(quarter);
        upTo += inQuarter;
        for (const QString& label : periodTotalsAfter(quarter)) {
            const QString sum = formatAmount(label.contains(QStringLiteral("квартал")) ? inQuarter : upTo);
            m_pages.totalRow(label, {sum, QString(), QString(), QString(), QString(), QString(), sum});
        }
    }
}

void IncomeBookPdf::_lacingSheet()
{
    // The paper book is laced and its pages numbered; the last sheet says how many and is signed
    // (порядок заполнения, утвержденный приказом № 135н, п. 1.4).
    m_pages.newPage();
    m_pages.space(40);
    const int pages = m_pages.page();
    m_pages.paragraph(
        QStringLiteral("В настоящей книге учета доходов и расходов за %1 год пронумеровано и "
                       "прошнуровано %2 %3.")
            .arg(m_book.year)
            .arg(pages)
            .arg(countForm(pages, QStringLiteral("страница"), QStringLiteral("страницы"), QStringLiteral("страниц"))),
        PdfPages::font(10), Qt::AlignLeft);
    m_pages.space(30);
    const QString name = m_book.taxpayerName.trimmed().isEmpty() ? QStringLiteral("____________________")
                                                                 : m_book.taxpayerName.trimmed();
    m_pages.paragraph(QStringLiteral("Индивидуальный предприниматель  ______________  / %1 /").arg(name),
                      PdfPages::font(10), Qt::AlignLeft);
    m_pages.paragraph(QStringLiteral("(подпись)"), PdfPages::font(7), Qt::AlignLeft);
    m_pages.space(20);
    m_pages.paragraph(QStringLiteral("«___» ______________ 20___ г.        М. П. (при наличии)"), PdfPages::font(10),
                      Qt::AlignLeft);
}

void IncomeBookPdf::_notApplicable(const QString& heading)
{
    m_pages.heading(heading);
    m_pages.paragraph(QStringLiteral("—"), PdfPages::font(7.5));
}
