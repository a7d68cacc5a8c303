#include "InvoicePdf.h"

#include "PdfPages.h"
#include "format/AmountInWords.h"
#include "format/AppFormat.h"

#include <QImage>

namespace {
constexpr double bodyPoints = 9;

QString money(qint64 kopecks)
{
    return formatAmount(double(kopecks) / 100);
}

QFont body(bool bold = false)
{
    return PdfPages::font(bodyPoints, bold);
}
} // namespace

InvoicePdf::InvoicePdf(const InvoiceDocument& document, PdfPages& pages) : m_document(document), m_pages(pages)
{
    m_pages.setBodyPoints(bodyPoints);
}

int InvoicePdf::render(const InvoiceDocument& document, QPagedPaintDevice& device)
{
    return PdfPages::render(device, _footer(document), [&document](PdfPages& pages) {
        InvoicePdf pdf(document, pages);
        document.kind == InvoiceDocument::Kind::Invoice ? pdf._invoice() : pdf._act();
        return true;
    });
}

void InvoicePdf::write(const InvoiceDocument& document, const QString& path)
{
    PdfPages::writeFile(path, document.title(), _footer(document), [&document](PdfPages& pages) {
        InvoicePdf pdf(document, pages);
        document.kind == InvoiceDocument::Kind::Invoice ? pdf._invoice() : pdf._act();
        return true;
    });
}

QString InvoicePdf::_footer(const InvoiceDocument& document)
{
    const QString what =
        document.kind == InvoiceDocument::Kind::Invoice ? QStringLiteral("Счёт") : QStringLiteral("Акт");
    return QStringLiteral("%1 № %2 от %3")
        .arg(what)
        .arg(document.number)
        .arg(document.date.toString(QStringLiteral("dd.MM.yyyy")));
}

void InvoicePdf::_invoice()
{
    _bankTable();
    m_pages.space(14);
    m_pages.paragraph(m_document.title(), PdfPages::font(14, true), Qt::AlignLeft);
    m_pages.space(6);
    _parties(QStringLiteral("Поставщик"), QStringLiteral("Покупатель"));
    if (m_document.dueDate)
        m_pages.paragraph(QStringLiteral("Оплатить до ") + m_document.dueDate->toString(QStringLiteral("dd.MM.yyyy")),
                          body(), Qt::AlignLeft);
    _lines();
    _totals();
    _payment();
    m_pages.space(24);
    m_pages.paragraph(QStringLiteral("Предприниматель  ______________________  ") + m_document.signatureName(), body(),
                      Qt::AlignLeft);
}

void InvoicePdf::_act()
{
    m_pages.paragraph(m_document.title(), PdfPages::font(14, true), Qt::AlignLeft);
    m_pages.space(6);
    _parties(QStringLiteral("Исполнитель"), QStringLiteral("Заказчик"));
    _lines();
    _totals();
    m_pages.space(6);
    m_pages.paragraph(QStringLiteral("Вышеперечисленные работы (услуги) выполнены полностью и в срок. Заказчик "
                                     "претензий по объёму, качеству и срокам оказания услуг не имеет."),
                      body(), Qt::AlignLeft);
    m_pages.space(24);
    m_pages.paragraph(QStringLiteral("Исполнитель  ______________________  ") + m_document.signatureName(), body(),
                      Qt::AlignLeft);
    m_pages.space(18);
    m_pages.paragraph(QStringLiteral("Заказчик  ______________________  ") + m_document.client.name, body(),
                      Qt::AlignLeft);
}

void InvoicePdf::_bankTable()
{
    const OwnDetails& supplier = m_document.supplier;
    m_pages.startTable({303, 50, 170}, {}, 0);
    m_pages.row({QStringLiteral("Банк получателя: ") + supplier.bankName, QStringLiteral("БИК"), supplier.bik});
    m_pages.row({QString(), QStringLiteral("Сч. №"), supplier.correspondentAccount});
    m_pages.row({QStringLiteral("ИНН ") + supplier.inn, QString(), QString()});
    m_pages.row(
        {QStringLiteral("Получатель: ") + m_document.paymentFields().name, QStringLiteral("Сч. №"), supplier.account});
}

void InvoicePdf::_parties(const QString& supplierRole, const QString& clientRole)
{
    m_pages.paragraph(supplierRole + QStringLiteral(": ") + m_document.supplierLine(), body(), Qt::AlignLeft);
    m_pages.paragraph(clientRole + QStringLiteral(": ") + m_document.clientLine(), body(), Qt::AlignLeft);
}

void InvoicePdf::_lines()
{
    m_pages.space(8);
    m_pages.startTable({24, 239, 55, 50, 75, 80},
                       {QStringLiteral("№"), QStringLiteral("Товары (работы, услуги)"), QStringLiteral("Кол-во"),
                        QStringLiteral("Ед."), QStringLiteral("Цена, ₽"), QStringLiteral("Сумма, ₽")},
                       2, {}, bodyPoints);
    for (qsizetype i = 0; i < m_document.lines.size(); ++i) {
        const InvoiceLine& line = m_document.lines[i];
        m_pages.row({QString::number(i + 1), line.description, formatRate(line.quantity), line.unit,
                     formatAmount(line.price), money(line.sumKopecks())});
    }
}

void InvoicePdf::_totals()
{
    const QString total = money(m_document.totalKopecks());
    m_pages.totalRow(QStringLiteral("Итого"), {total});
    m_pages.totalRow(QStringLiteral("НДС"), {QStringLiteral("Без НДС")});
    m_pages.totalRow(m_document.kind == InvoiceDocument::Kind::Invoice ? QStringLiteral("Всего к оплате")
                                                                       : QStringLiteral("Всего"),
                     {total});
    m_pages.space(8);
    m_pages.paragraph(QStringLiteral("Всего наименований %1, на сумму %2 руб.").arg(m_document.lines.size()).arg(total),
                      body(), Qt::AlignLeft);
    m_pages.paragraph(amountInWords(m_document.totalKopecks()), body(true), Qt::AlignLeft);
    m_pages.paragraph(m_document.vatLine(), body(), Qt::AlignLeft);
}

void InvoicePdf::_payment()
{
    m_pages.space(6);
    m_pages.paragraph(QStringLiteral("Назначение платежа: ") + m_document.purpose(), body(), Qt::AlignLeft);
    const QImage code = PaymentQr::image(PaymentQr::payload(m_document.paymentFields()), 8);
    if (code.isNull())
        return;
    m_pages.space(6);
    m_pages.image(code, 110,
                  QStringLiteral("Наведите камеру в приложении банка: получатель, сумма и назначение платежа "
                                 "заполнятся сами."));
}
