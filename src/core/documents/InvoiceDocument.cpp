#include "InvoiceDocument.h"

#include "format/AppFormat.h"
#include "models/TaxReport.h"
#include "tax/VatExemption.h"

#include <QLocale>

namespace {
QString russianDate(QDate date)
{
    // "MMMM" after the day is the genitive in Russian: "17 декабря".
    return QLocale(QLocale::Russian, QLocale::Russia).toString(date, QStringLiteral("d MMMM yyyy")) +
           QStringLiteral(" г.");
}

QString joined(const QStringList& parts)
{
    QStringList present;
    for (const QString& part : parts) {
        if (!part.trimmed().isEmpty())
            present << part.trimmed();
    }
    return present.join(QStringLiteral(", "));
}

bool isUsn(TaxRegime regime)
{
    return regime == TaxRegime::Usn6 || regime == TaxRegime::Usn15;
}
} // namespace

InvoiceDocument InvoiceDocument::of(const Invoice& invoice, const Client& client, const OwnDetails& supplier,
                                    TaxRegime regime, Kind kind)
{
    InvoiceDocument document;
    document.kind = kind;
    document.number = invoice.number;
    document.date = invoice.date;
    document.dueDate = invoice.dueDate;
    document.lines = invoice.lines;
    document.supplier = supplier;
    document.client = client;
    document.regime = regime;
    return document;
}

QString InvoiceDocument::title() const
{
    const QString what = kind == Kind::Invoice ? QStringLiteral("Счёт на оплату") : QStringLiteral("Акт");
    return QStringLiteral("%1 № %2 от %3").arg(what).arg(number).arg(russianDate(date));
}

QString InvoiceDocument::vatLine() const
{
    if (regime == TaxRegime::Npd) // 422-ФЗ ч. 8 ст. 2: the self-employed are not payers of НДС
        return QStringLiteral("Без НДС: исполнитель применяет налог на профессиональный доход "
                              "(ч. 8 ст. 2 Федерального закона от 27.11.2018 № 422-ФЗ)");
    if (isUsn(regime) && date.year() >= 2025) // НК РФ ст. 145 п. 1 in the wording of 176-ФЗ
        return QStringLiteral("Без НДС: освобождение от исполнения обязанностей налогоплательщика НДС "
                              "(п. 1 ст. 145 НК РФ), исполнитель применяет УСН");
    if (isUsn(regime)) // НК РФ ст. 346.11 п. 3: before 2025 УСН was free of НДС whatever the income
        return QStringLiteral("Без НДС: исполнитель применяет упрощённую систему налогообложения "
                              "(п. 3 ст. 346.11 НК РФ)");
    return QStringLiteral("Без НДС");
}

QString InvoiceDocument::purpose() const
{
    return QStringLiteral("Оплата по счёту № %1 от %2. Без НДС")
        .arg(number)
        .arg(date.toString(QStringLiteral("dd.MM.yyyy")));
}

QString InvoiceDocument::supplierLine() const
{
    const QString who = regime == TaxRegime::Npd && supplier.ogrnip.isEmpty()
                            ? supplier.name
                            : QStringLiteral("Индивидуальный предприниматель ") + supplier.name;
    return joined({who, supplier.inn.isEmpty() ? QString() : QStringLiteral("ИНН ") + supplier.inn,
                   supplier.ogrnip.isEmpty() ? QString() : QStringLiteral("ОГРНИП ") + supplier.ogrnip,
                   supplier.address, supplier.phone.isEmpty() ? QString() : QStringLiteral("тел. ") + supplier.phone,
                   supplier.email});
}

QString InvoiceDocument::clientLine() const
{
    return joined({client.name, client.inn.isEmpty() ? QString() : QStringLiteral("ИНН ") + client.inn,
                   client.kpp.isEmpty() ? QString() : QStringLiteral("КПП ") + client.kpp, client.address});
}

QString InvoiceDocument::signatureName() const
{
    const QStringList words = supplier.name.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    QString name = words.first();
    for (qsizetype i = 1; i < words.size(); ++i)
        name += QLatin1Char(' ') + words[i].left(1) + QLatin1Char('.');
    return name;
}

QStringList InvoiceDocument::missingDetails() const
{
    QStringList missing;
    const auto need = [&missing](const QString& value, const QString& label) {
        if (value.trimmed().isEmpty())
            missing << label;
    };
    need(supplier.name, QStringLiteral("ФИО"));
    need(supplier.inn, QStringLiteral("ИНН"));
    if (kind == Kind::Invoice) {
        need(supplier.bik, QStringLiteral("БИК банка"));
        need(supplier.bankName, QStringLiteral("банк"));
        need(supplier.correspondentAccount, QStringLiteral("корреспондентский счёт"));
        need(supplier.account, QStringLiteral("расчётный счёт"));
    }
    if (regime == TaxRegime::None)
        missing << QStringLiteral("налоговый режим");
    return missing;
}

std::optional<QString> InvoiceDocument::vatProblem(const TaxReport& report) const
{
    if (!isUsn(regime))
        return std::nullopt;
    std::optional<QDate> from;
    if (vatDueFromJanuary(date.year(), report.previousYearIncome.value_or(0)))
        from = QDate(date.year(), 1, 1);
    if (!from) {
        QList<double> monthly;
        for (const MonthlyTaxReport& month : report.months)
            monthly << month.income;
        from = vatDueWithinYear(date.year(), monthly);
    }
    if (!from || date < *from)
        return std::nullopt;
    return QStringLiteral("С %1 вы плательщик НДС: доходы превысили порог ст. 145 НК РФ. Счёт и акт «Без НДС» "
                          "на %2 составить нельзя, а суммы НДС Brevink не считает.")
        .arg(from->toString(QStringLiteral("dd.MM.yyyy")), date.toString(QStringLiteral("dd.MM.yyyy")));
}

PaymentQr::Fields InvoiceDocument::paymentFields() const
{
    PaymentQr::Fields fields;
    fields.name =
        regime == TaxRegime::Npd && supplier.ogrnip.isEmpty() ? supplier.name : QStringLiteral("ИП ") + supplier.name;
    fields.personalAccount = supplier.account;
    fields.bankName = supplier.bankName;
    fields.bik = supplier.bik;
    fields.correspondentAccount = supplier.correspondentAccount;
    fields.sumKopecks = totalKopecks();
    fields.purpose = purpose();
    fields.payeeInn = supplier.inn;
    fields.payerInn = client.inn;
    return fields;
}
