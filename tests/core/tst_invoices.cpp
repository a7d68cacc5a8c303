#include "PdfText.h"
#include "SampleSupplier.h"
#include "TestMain.h"
#include "documents/InvoiceDocument.h"
#include "documents/InvoicePdf.h"
#include "documents/PaymentQr.h"
#include "format/AmountInWords.h"
#include "import/ImportLinks.h"
#include "models/Client.h"
#include "models/TaxReport.h"
#include "tax/TaxpayerCodes.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// What an invoice is made of: the total in words, the payee's account against its bank, and the
// payment QR code read back as a bank's app would.
class InvoicesTest : public QObject
{
    Q_OBJECT

public:
    explicit InvoicesTest(TestHome&) {}

private Q_SLOTS:
    void amountInWords_data();
    void amountInWords();
    void qrPayload();
    void qrCodeReadsBack();
    void clientCodes_data();
    void clientCodes();
    void vatLineFollowsRegimeAndYear_data();
    void vatLineFollowsRegimeAndYear();
    void missingDetailsAreNamed();
    void namedInvoices_data();
    void namedInvoices();
    void importMatching_data();
    void importMatching();
    void clientFromTheStatement();
    void invoicePdf();
    void actPdf();

private:
    static InvoiceDocument document(InvoiceDocument::Kind kind = InvoiceDocument::Kind::Invoice);
    static QString decodedQr(const QString& pdf);
};

void InvoicesTest::amountInWords_data()
{
    QTest::addColumn<qint64>("kopecks");
    QTest::addColumn<QString>("words");
    QTest::newRow("0") << qint64(0) << "Ноль рублей 00 копеек";
    QTest::newRow("1") << qint64(100) << "Один рубль 00 копеек";
    QTest::newRow("2") << qint64(200) << "Два рубля 00 копеек";
    QTest::newRow("5") << qint64(500) << "Пять рублей 00 копеек";
    QTest::newRow("11") << qint64(1100) << "Одиннадцать рублей 00 копеек";
    QTest::newRow("12") << qint64(1200) << "Двенадцать рублей 00 копеек";
    QTest::newRow("21") << qint64(2100) << "Двадцать один рубль 00 копеек";
    QTest::newRow("101") << qint64(10100) << "Сто один рубль 00 копеек";
    QTest::newRow("111") << qint64(11100) << "Сто одиннадцать рублей 00 копеек";
    QTest::newRow("1 000") << qint64(100000) << "Одна тысяча рублей 00 копеек";
    QTest::newRow("2 000") << qint64(200000) << "Две тысячи рублей 00 копеек";
    QTest::newRow("5 000") << qint64(500000) << "Пять тысяч рублей 00 копеек";
    QTest::newRow("11 000") << qint64(1100000) << "Одиннадцать тысяч рублей 00 копеек";
    QTest::newRow("21 000") << qint64(2100000) << "Двадцать одна тысяча рублей 00 копеек";
    QTest::newRow("150 000") << qint64(15000000) << "Сто пятьдесят тысяч рублей 00 копеек";
    QTest::newRow("1 021,01") << qint64(102101) << "Одна тысяча двадцать один рубль 01 копейка";
    QTest::newRow("1 000 000") << qint64(100000000) << "Один миллион рублей 00 копеек";
    QTest::newRow("2 000 002") << qint64(200000200) << "Два миллиона два рубля 00 копеек";
    QTest::newRow("1 234 567,89") << qint64(123456789)
                                  << "Один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь рублей "
                                     "89 копеек";
    QTest::newRow("a kopeck") << qint64(1) << "Ноль рублей 01 копейка";
    QTest::newRow("two kopecks") << qint64(2) << "Ноль рублей 02 копейки";
    QTest::newRow("eleven kopecks") << qint64(11) << "Ноль рублей 11 копеек";
    QTest::newRow("twenty-one kopecks") << qint64(21) << "Ноль рублей 21 копейка";
    QTest::newRow("24 kopecks") << qint64(24) << "Ноль рублей 24 копейки";
    // The largest amount an operation may hold (OperationRules): a trillion.
    QTest::newRow("the largest allowed") << qint64(100000000000000) << "Один триллион рублей 00 копеек";
    QTest::newRow("999 999 999 999,99") << qint64(99999999999999)
                                        << "Девятьсот девяносто девять миллиардов девятьсот девяносто девять "
                                           "миллионов девятьсот девяносто девять тысяч девятьсот девяносто "
                                           "девять рублей 99 копеек";
    QTest::newRow("a return") << qint64(-150050) << "Минус одна тысяча пятьсот рублей 50 копеек";
}

void InvoicesTest::amountInWords()
{
    QFETCH(qint64, kopecks);
    QFETCH(QString, words);
    QCOMPARE(::amountInWords(kopecks), words);
}

void InvoicesTest::qrPayload()
{
    PaymentQr::Fields fields;
    fields.name = QStringLiteral("ИП Иванов Иван Иванович");
    fields.personalAccount = QStringLiteral("40802810400000012345");
    fields.bankName = QStringLiteral("АО «ТБанк»");
    fields.bik = QStringLiteral("044525974");
    fields.correspondentAccount = QStringLiteral("30101810145250000974");
    fields.sumKopecks = 15000000;
    fields.purpose = QStringLiteral("Оплата по счёту № 5 от 17.12.2026. Без НДС");
    fields.payeeInn = QStringLiteral("500100732259");
    fields.payerInn = QStringLiteral("7707083893");
    QCOMPARE(PaymentQr::payload(fields),
             QStringLiteral("ST00012|Name=ИП Иванов Иван Иванович|PersonalAcc=40802810400000012345|BankName=АО «ТБанк»|"
                            "BIC=044525974|CorrespAcc=30101810145250000974|Sum=15000000|Purpose=Оплата по счёту № 5 от "
                            "17.12.2026. Без НДС|PayeeINN=500100732259|PayerINN=7707083893"));
    // The account is the payee's own at that bank (the Bank of Russia's control key).
    QVERIFY(TaxpayerCodes::bankAccountMatchesBik(fields.personalAccount, fields.bik));
    // A separator or a line break typed into a value would start a field of its own.
    fields.purpose = QStringLiteral("Оплата|Sum=1\nлишнее");
    fields.payerInn.clear();
    fields.sumKopecks = 0;
    QVERIFY(PaymentQr::payload(fields).endsWith(QStringLiteral("|Purpose=Оплата/Sum=1 лишнее|PayeeINN=500100732259")));
    fields.name = QString(300, QLatin1Char('x'));
    QVERIFY(PaymentQr::payload(fields).contains(QStringLiteral("|Name=") + QString(160, QLatin1Char('x')) +
                                                QStringLiteral("|PersonalAcc=")));
}

// The code read back from its image by zbar, as a bank's app reads it: the same text.
void InvoicesTest::qrCodeReadsBack()
{
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        QSKIP("zbarimg (zbar-tools) is not installed here; scripts/install-deps.sh installs it on Debian");
    PaymentQr::Fields fields;
    fields.name = QStringLiteral("ИП Петрова Анна Сергеевна");
    fields.personalAccount = QStringLiteral("40802810400000012345");
    fields.bankName = QStringLiteral("АО «ТБанк»");
    fields.bik = QStringLiteral("044525974");
    fields.correspondentAccount = QStringLiteral("30101810145250000974");
    fields.sumKopecks = 102101;
    fields.purpose = QStringLiteral("Оплата по счёту № 12 от 01.02.2027. Без НДС");
    fields.payeeInn = QStringLiteral("500100732259");
    const QString payload = PaymentQr::payload(fields);
    const QImage code = PaymentQr::image(payload, 4);
    QVERIFY(!code.isNull());
    QCOMPARE(code.width(), code.height());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qr.png"));
    QVERIFY(code.save(path));
    QProcess zbar;
    // The bytes as they are: zbar would otherwise guess the text's encoding.
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), path});
    QVERIFY(zbar.waitForFinished(60000));
    QCOMPARE(zbar.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), payload);
}

void InvoicesTest::clientCodes_data()
{
    QTest::addColumn<QString>("inn");
    QTest::addColumn<QString>("kpp");
    QTest::addColumn<QString>("problem"); // the first field's, empty when the client can be kept
    QTest::newRow("a firm") << "7707083893"
                            << "770701001" << QString();
    QTest::newRow("a person") << "500100732259"
                              << "" << QString();
    QTest::newRow("nothing given") << ""
                                   << "" << QString();
    QTest::newRow("a firm's check digit") << "7707083894"
                                          << ""
                                          << "В ИНН ошибка: контрольная цифра не сходится";
    QTest::newRow("a person's check digits") << "500100732258"
                                             << ""
                                             << "В ИНН ошибка: контрольные цифры не сходятся";
    QTest::newRow("eleven digits") << "77070838931"
                                   << ""
                                   << "ИНН — 10 цифр у организации, 12 у человека";
    QTest::newRow("letters in the reason code") << "7707083893"
                                                << "7707AB001" << QString();
    QTest::newRow("a short reason code") << "7707083893"
                                         << "77070100"
                                         << "КПП — 9 знаков, например 770101001";
    QTest::newRow("a person with a reason code") << "500100732259"
                                                 << "770701001"
                                                 << "КПП есть только у организации";
}

void InvoicesTest::clientCodes()
{
    QFETCH(QString, inn);
    QFETCH(QString, kpp);
    QFETCH(QString, problem);
    Client client;
    client.name = QStringLiteral("Клиент");
    client.inn = inn;
    client.kpp = kpp;
    const auto found = client.firstProblem();
    QCOMPARE(found ? found->second : QString(), problem);
}

void InvoicesTest::namedInvoices_data()
{
    QTest::addColumn<QString>("purpose");
    QTest::addColumn<QString>("named"); // "number/year" each, joined by ","
    QTest::newRow("ours") << "Оплата по счёту № 5 от 17.12.2026. Без НДС"
                          << "5/2026";
    QTest::newRow("без ё, без №") << "оплата по счету 12 от 01.02.27"
                                  << "12/2027";
    QTest::newRow("на оплату") << "Счёт на оплату №7 от 3.1.2027"
                               << "7/2027";
    QTest::newRow("сч. с годом") << "Опл. сч. №41/2026 за услуги"
                                 << "41/2026";
    QTest::newRow("two") << "по счетам: счет 3 от 01.12.2026, счет 4 от 02.12.2026"
                         << "3/2026,4/2026";
    QTest::newRow("no year") << "Оплата по счёту № 5"
                             << "";
    QTest::newRow("no invoice") << "Оплата по договору № 5 от 17.12.2026"
                                << "";
    QTest::newRow("account number") << "Перевод на счет 40802810400000012345"
                                    << "";
}

void InvoicesTest::namedInvoices()
{
    QFETCH(QString, purpose);
    QFETCH(QString, named);
    QStringList found;
    for (const ImportLinks::NamedInvoice& invoice : ImportLinks::namedInvoices(purpose))
        found << QStringLiteral("%1/%2").arg(invoice.number).arg(invoice.year);
    QCOMPARE(found.join(QLatin1Char(',')), named);
}

namespace {
BankDocument income(const QString& inn, double amount, const QString& purpose)
{
    BankDocument document;
    document.date = QDate(2027, 1, 3);
    document.amount = amount;
    document.payerName = QStringLiteral("ООО «Ромашка»");
    document.purpose = purpose;
    document.editOrder().payerInn = inn;
    return document;
}

Invoice unpaidInvoice(qint64 id, int number, QDate date, qint64 client, double price)
{
    Invoice invoice;
    invoice.id = id;
    invoice.number = number;
    invoice.date = date;
    invoice.clientId = client;
    invoice.lines = {{QStringLiteral("Работа"), 1, QStringLiteral("шт"), price}};
    return invoice;
}
} // namespace

void InvoicesTest::importMatching_data()
{
    // Two clients (1: ИНН 7707083893, 2: ИНН 500100732259); unpaid invoices: 11 (№ 5 of 2026 to 1,
    // 150 000), 12 (№ 6 of 2026 to 1, 150 000), 13 (№ 1 of 2027 to 2, 999,99).
    QTest::addColumn<QList<BankDocument>>("payments");
    QTest::addColumn<QList<qint64>>("invoices"); // each payment's, 0: none
    QTest::addColumn<QList<qint64>>("clients");
    const QString romashka = QStringLiteral("7707083893");
    const QString person = QStringLiteral("500100732259");
    QTest::newRow("ИНН and amount") << QList<BankDocument>{income(person, 999.99, QStringLiteral("Оплата услуг"))}
                                    << QList<qint64>{13} << QList<qint64>{2};
    QTest::newRow("number in the purpose")
        << QList<BankDocument>{income(QString(), 1, QStringLiteral("Оплата по счёту № 6 от 20.12.2026"))}
        << QList<qint64>{12} << QList<qint64>{0};
    QTest::newRow("number beats two alike")
        << QList<BankDocument>{income(romashka, 150000, QStringLiteral("Оплата по сч. 5/2026"))} << QList<qint64>{11}
        << QList<qint64>{1};
    QTest::newRow("two candidates, none named")
        << QList<BankDocument>{income(romashka, 150000, QStringLiteral("Оплата услуг"))} << QList<qint64>{0}
        << QList<qint64>{1};
    QTest::newRow("none: other amount") << QList<BankDocument>{income(person, 1000, QStringLiteral("Оплата"))}
                                        << QList<qint64>{0} << QList<qint64>{2};
    QTest::newRow("none: unknown payer") << QList<BankDocument>{income(QStringLiteral("7728168971"), 999.99,
                                                                       QStringLiteral("Оплата"))}
                                         << QList<qint64>{0} << QList<qint64>{0};
    QTest::newRow("an invoice pays once")
        << QList<BankDocument>{income(person, 999.99, QStringLiteral("Оплата")),
                               income(person, 999.99, QStringLiteral("Оплата по счёту 1 от 02.01.2027"))}
        << QList<qint64>{13, 0} << QList<qint64>{2, 2};
}

void InvoicesTest::importMatching()
{
    QFETCH(QList<BankDocument>, payments);
    QFETCH(QList<qint64>, invoices);
    QFETCH(QList<qint64>, clients);
    Client romashka;
    romashka.id = 1;
    romashka.inn = QStringLiteral("7707083893");
    Client person;
    person.id = 2;
    person.inn = QStringLiteral("500100732259");
    const QList<Invoice> unpaid{unpaidInvoice(11, 5, QDate(2026, 12, 1), 1, 150000),
                                unpaidInvoice(12, 6, QDate(2026, 12, 20), 1, 150000),
                                unpaidInvoice(13, 1, QDate(2027, 1, 2), 2, 999.99)};
    BankStatement statement;
    statement.documents = payments;
    QList<ImportCandidate> candidates;
    for (qsizetype i = 0; i < payments.size(); ++i) {
        ImportCandidate candidate;
        candidate.document = i;
        candidate.kind = OperationKind::Income;
        candidate.amount = payments[i].amount;
        candidates << candidate;
    }
    ImportLinks::link(candidates, statement, {romashka, person}, unpaid);
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        QCOMPARE(candidates[i].invoiceId.value_or(0), invoices[i]);
        QCOMPARE(candidates[i].clientId.value_or(0), clients[i]);
    }
}

void InvoicesTest::clientFromTheStatement()
{
    BankDocument document = income(QStringLiteral("7707083893"), 100, QStringLiteral("Оплата"));
    document.editOrder().payerKpp = QStringLiteral("770701001");
    document.editOrder().payerBik = QStringLiteral("044525974");
    document.editOrder().payerAccount = QStringLiteral("40702810500000012345");
    ImportCandidate candidate;
    candidate.kind = OperationKind::Income;
    Client client = ImportLinks::clientOf(candidate, document);
    QCOMPARE(client.name, QStringLiteral("ООО «Ромашка»"));
    QCOMPARE(client.inn, QStringLiteral("7707083893"));
    QCOMPARE(client.kpp, QStringLiteral("770701001"));
    QCOMPARE(client.bik, QStringLiteral("044525974"));
    QCOMPARE(client.account, QStringLiteral("40702810500000012345"));
    QVERIFY(!client.firstProblem());
    // A code the form refuses is left out: the client can still be stored.
    document.editOrder().payerInn = QStringLiteral("7707083894");
    document.editOrder().payerAccount = QStringLiteral("40702810500000012346");
    client = ImportLinks::clientOf(candidate, document);
    QVERIFY(client.inn.isEmpty());
    QVERIFY(client.account.isEmpty());
    QVERIFY(!client.firstProblem());
}

InvoiceDocument InvoicesTest::document(InvoiceDocument::Kind kind)
{
    InvoiceDocument made;
    made.kind = kind;
    made.number = 5;
    made.date = QDate(2026, 12, 17);
    made.dueDate = QDate(2026, 12, 27);
    made.regime = TaxRegime::Usn6;
    made.lines = {{QStringLiteral("Разработка сайта"), 1, QStringLiteral("усл. ед."), 120000},
                  {QStringLiteral("Консультация"), 1.5, QStringLiteral("ч"), 20000}};
    made.supplier = sampleSupplier();
    made.client.name = QStringLiteral("ООО «Ромашка»");
    made.client.inn = QStringLiteral("7707083893");
    made.client.kpp = QStringLiteral("770701001");
    return made;
}

void InvoicesTest::vatLineFollowsRegimeAndYear_data()
{
    QTest::addColumn<TaxRegime>("regime");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("cited");
    QTest::newRow("НПД") << TaxRegime::Npd << 2026
                         << QStringLiteral("ч. 8 ст. 2 Федерального закона от 27.11.2018 № 422-ФЗ");
    QTest::newRow("УСН 2024") << TaxRegime::Usn6 << 2024 << QStringLiteral("п. 3 ст. 346.11 НК РФ");
    QTest::newRow("УСН 2025") << TaxRegime::Usn15 << 2025 << QStringLiteral("п. 1 ст. 145 НК РФ");
    QTest::newRow("УСН 2027") << TaxRegime::Usn6 << 2027 << QStringLiteral("п. 1 ст. 145 НК РФ");
}

void InvoicesTest::vatLineFollowsRegimeAndYear()
{
    QFETCH(TaxRegime, regime);
    QFETCH(int, year);
    QFETCH(QString, cited);
    InvoiceDocument made = document();
    made.regime = regime;
    made.date = QDate(year, 3, 1);
    QVERIFY(made.vatLine().startsWith(QStringLiteral("Без НДС: ")));
    QVERIFY2(made.vatLine().contains(cited), qPrintable(made.vatLine()));
    QCOMPARE(made.purpose(), QStringLiteral("Оплата по счёту № 5 от 01.03.%1. Без НДС").arg(year));

    // Under УСН the exemption ends with the income: from January after a year over the threshold,
    // or from the month after the year's own income passed it (20 mln in 2026).
    TaxReport report;
    report.months = QList<MonthlyTaxReport>(12);
    report.previousYearIncome = 1000000;
    QVERIFY(!made.vatProblem(report));
    if (regime == TaxRegime::Npd || year < 2025)
        return;
    report.previousYearIncome = 70000000;
    QVERIFY(made.vatProblem(report));
    QVERIFY(made.vatProblem(report)->startsWith(QStringLiteral("С 01.01.%1 вы плательщик НДС").arg(year)));
}

void InvoicesTest::missingDetailsAreNamed()
{
    InvoiceDocument made = document();
    QVERIFY(made.missingDetails().isEmpty());
    made.supplier.account.clear();
    made.supplier.bik.clear();
    QCOMPARE(made.missingDetails(), (QStringList{QStringLiteral("БИК банка"), QStringLiteral("расчётный счёт")}));
    made.kind = InvoiceDocument::Kind::Act; // an act carries no bank details
    QVERIFY(made.missingDetails().isEmpty());
    made.regime = TaxRegime::None;
    made.supplier.inn.clear();
    QCOMPARE(made.missingDetails(), (QStringList{QStringLiteral("ИНН"), QStringLiteral("налоговый режим")}));
}

// The QR code of the PDF's first page, read by zbar from the page drawn at 150 dpi.
QString InvoicesTest::decodedQr(const QString& pdf)
{
    QProcess draw;
    draw.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), QStringLiteral("-f"),
                QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, pdf});
    if (!draw.waitForFinished(60000) || draw.exitCode() != 0)
        return {};
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"),
                                           pdf + QStringLiteral(".png")});
    zbar.waitForFinished(60000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

void InvoicesTest::invoicePdf()
{
    SKIP_WITHOUT_PDF_TOOLS();
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        QSKIP("zbarimg (zbar-tools) is not installed here; scripts/install-deps.sh installs it on Debian");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("счёт.pdf"));
    const InvoiceDocument made = document();
    InvoicePdf::write(made, path);
    QCOMPARE(PdfText::pages(path), 1);
    const QString text = PdfText::text(path).simplified();
    for (const QString& expected :
         {QStringLiteral("Счёт на оплату № 5 от 17 декабря 2026 г."), QStringLiteral("Банк получателя: АО «ТБанк»"),
          QStringLiteral("044525974"), QStringLiteral("30101810145250000974"), QStringLiteral("40802810400000012345"),
          QStringLiteral("Поставщик: Индивидуальный предприниматель Петрова Анна Сергеевна, ИНН 500100732259"),
          QStringLiteral("Покупатель: ООО «Ромашка», ИНН 7707083893, КПП 770701001"),
          QStringLiteral("Оплатить до 27.12.2026"), QStringLiteral("Разработка сайта"), QStringLiteral("1,5"),
          QStringLiteral("30 000,00"), QStringLiteral("Всего к оплате 150 000,00"),
          QStringLiteral("Всего наименований 2, на сумму 150 000,00 руб."),
          QStringLiteral("Сто пятьдесят тысяч рублей 00 копеек"), QStringLiteral("п. 1 ст. 145 НК РФ"),
          QStringLiteral("Назначение платежа: Оплата по счёту № 5 от 17.12.2026. Без НДС"),
          QStringLiteral("Петрова А. С.")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text));
    // The code on the page is the payment: what a bank's app reads from the printed invoice.
    QCOMPARE(decodedQr(path), PaymentQr::payload(made.paymentFields()));
    QVERIFY(decodedQr(path).contains(QStringLiteral("|Sum=15000000|")));
}

void InvoicesTest::actPdf()
{
    SKIP_WITHOUT_PDF_TOOLS();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("акт.pdf"));
    InvoiceDocument made = document(InvoiceDocument::Kind::Act);
    made.regime = TaxRegime::Npd;
    made.lines.removeLast(); // the act's lines may differ from the invoice's
    InvoicePdf::write(made, path);
    const QString text = PdfText::text(path).simplified();
    for (const QString& expected :
         {QStringLiteral("Акт № 5 от 17 декабря 2026 г."), QStringLiteral("Исполнитель: Петрова Анна Сергеевна, ИНН"),
          QStringLiteral("Заказчик: ООО «Ромашка»"), QStringLiteral("Всего 120 000,00"),
          QStringLiteral("Сто двадцать тысяч рублей 00 копеек"), QStringLiteral("422-ФЗ"),
          QStringLiteral("выполнены полностью и в срок"),
          QStringLiteral("Исполнитель ______________________ Петрова А. С."),
          QStringLiteral("Заказчик ______________________ ООО «Ромашка»")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text));
    QVERIFY(!text.contains(QStringLiteral("Банк получателя")));
    QVERIFY(!text.contains(QStringLiteral("Консультация")));
}

BREVINK_TEST_MAIN(InvoicesTest, QGuiApplication)
#include "tst_invoices.moc"
