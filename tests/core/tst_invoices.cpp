#include "TestMain.h"
#include "documents/PaymentQr.h"
#include "format/AmountInWords.h"
#include "models/Client.h"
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

BREVINK_TEST_MAIN(InvoicesTest, QGuiApplication)
#include "tst_invoices.moc"
