#include "Await.h"
#include "TestMain.h"
#include "data/AppDatabase.h"
#include "data/LocalSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <SQLiteCpp/Database.h>

namespace {
QSettings preferences()
{
    return QSettings(LocalSettings::storePathForTesting(), QSettings::IniFormat);
}

using Text = std::optional<QString>;
} // namespace

class SettingsTest : public QObject
{
    Q_OBJECT

public:
    explicit SettingsTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;
    AppDatabase& db() { return AppDatabase::instance(); }

private Q_SLOTS:
    void init() { TestHome::reset(); }

    void testsKeepToTheirOwnFolder();
    void setSettingKeepsOneRowPerKey();
    void getSettingOfMissingKeyOrNullIsNone();
    void doubleSetting_data();
    void doubleSetting();
    void textWithNulRoundTrips();
    void preferenceStoreAnswersFirst();
    void emptyPreferenceStoreIsRefilledFromDatabase();
    void removalWritesEmptyTextAndReadCopiesItBack();
    void setStringWritesBothStores();
    void ownDetailsShareTheTaxSettingsNameAndInn();
    void ownDetailsRefusedByField_data();
    void ownDetailsRefusedByField();
    void damagedOwnDetailsReadAsNone();
};

void SettingsTest::testsKeepToTheirOwnFolder()
{
    // The suite empties its Documents folder and preference store between tests: both must be
    // the temporary home's on every system (Wine links the Windows Documents folder to the real
    // home; Windows keeps preferences in the registry), never the user's own.
    const QString temporary = QDir(QDir::tempPath()).canonicalPath();
    QVERIFY2(QDir(db().databasePath()).absolutePath().startsWith(QDir::tempPath()) ||
                 QFileInfo(db().databasePath()).absolutePath().startsWith(temporary),
             qPrintable(db().databasePath()));
    QVERIFY2(QFileInfo(LocalSettings::storePathForTesting()).absoluteFilePath().startsWith(QDir::tempPath()) ||
                 QFileInfo(LocalSettings::storePathForTesting()).absoluteFilePath().startsWith(temporary),
             qPrintable(LocalSettings::storePathForTesting()));
}

void SettingsTest::setSettingKeepsOneRowPerKey()
{
    await(db().setSetting(QStringLiteral("tax_regime"), QStringLiteral("npd")));
    await(db().setSetting(QStringLiteral("tax_regime"), QStringLiteral("usn_6")));
    QCOMPARE(await(db().getSetting(QStringLiteral("tax_regime"))), Text(QStringLiteral("usn_6")));

    await(db().closeDatabase());
    SQLite::Database file(m_home.databasePath().toStdString());
    QCOMPARE(file.execAndGet("SELECT COUNT(*) FROM app_settings WHERE key = 'tax_regime'").getInt(), 1);
}

void SettingsTest::getSettingOfMissingKeyOrNullIsNone()
{
    QCOMPARE(await(db().getSetting(QStringLiteral("no_such_key"))), Text());
    await(db().closeDatabase());
    {
        SQLite::Database file(m_home.databasePath().toStdString(), SQLite::OPEN_READWRITE);
        file.exec("INSERT INTO app_settings (key, value) VALUES ('null_key', NULL)");
    }
    QCOMPARE(await(db().getSetting(QStringLiteral("null_key"))), Text());
}

void SettingsTest::doubleSetting_data()
{
    QTest::addColumn<Text>("stored");
    QTest::addColumn<double>("expected");

    QTest::newRow("exponent") << Text(QStringLiteral("1e3")) << 1000.0;
    QTest::newRow("whole with point") << Text(QStringLiteral("10000.0")) << 10000.0;
    QTest::newRow("fraction") << Text(QStringLiteral("12345.67")) << 12345.67;
    QTest::newRow("negative") << Text(QStringLiteral("-5")) << -5.0;
    QTest::newRow("garbage") << Text(QStringLiteral("abc")) << 42.0;
    QTest::newRow("decimal comma") << Text(QStringLiteral("1,5")) << 42.0;
    QTest::newRow("grouped") << Text(QStringLiteral("1 000")) << 42.0;
    QTest::newRow("empty") << Text(QString()) << 42.0;
    QTest::newRow("missing") << Text() << 42.0;
    QTest::newRow("inf") << Text(QStringLiteral("inf")) << 42.0;
    QTest::newRow("-inf") << Text(QStringLiteral("-inf")) << 42.0;
    QTest::newRow("nan") << Text(QStringLiteral("nan")) << 42.0;
    QTest::newRow("Infinity") << Text(QStringLiteral("Infinity")) << 42.0;
    QTest::newRow("overflow") << Text(QStringLiteral("1e999")) << 42.0;
}

void SettingsTest::doubleSetting()
{
    QFETCH(Text, stored);
    QFETCH(double, expected);
    if (stored)
        await(db().setSetting(QStringLiteral("number"), *stored));
    QCOMPARE(await(db()._doubleSetting(QStringLiteral("number"), 42.0)), expected);
}

void SettingsTest::textWithNulRoundTrips()
{
    const QString value = QStringLiteral("до") + QChar(u'\0') + QStringLiteral("после");
    await(db().setSetting(QStringLiteral("nul"), value));
    QCOMPARE(await(db().getSetting(QStringLiteral("nul"))), Text(value));
}

void SettingsTest::preferenceStoreAnswersFirst()
{
    await(db().setSetting(QStringLiteral("theme_mode"), QStringLiteral("light")));
    preferences().setValue(QStringLiteral("theme_mode"), QStringLiteral("dark"));
    QCOMPARE(await(LocalSettings::getString(QStringLiteral("theme_mode"))), Text(QStringLiteral("dark")));
}

void SettingsTest::emptyPreferenceStoreIsRefilledFromDatabase()
{
    await(db().setSetting(QStringLiteral("theme_mode"), QStringLiteral("dark")));
    QCOMPARE(await(LocalSettings::getString(QStringLiteral("theme_mode"))), Text(QStringLiteral("dark")));
    QCOMPARE(preferences().value(QStringLiteral("theme_mode")).toString(), QStringLiteral("dark"));

    // Neither store has it: none, and nothing is written.
    QCOMPARE(await(LocalSettings::getString(QStringLiteral("pin_hash"))), Text());
    QVERIFY(!preferences().contains(QStringLiteral("pin_hash")));
}

void SettingsTest::removalWritesEmptyTextAndReadCopiesItBack()
{
    await(LocalSettings::setString(QStringLiteral("pin_hash"), QStringLiteral("abc123")));
    QCOMPARE(preferences().value(QStringLiteral("pin_hash")).toString(), QStringLiteral("abc123"));

    await(LocalSettings::setString(QStringLiteral("pin_hash"), QString()));
    QVERIFY(!preferences().contains(QStringLiteral("pin_hash")));
    QCOMPARE(await(db().getSetting(QStringLiteral("pin_hash"))), Text(QString()));

    const Text read = await(LocalSettings::getString(QStringLiteral("pin_hash")));
    QVERIFY(read && read->isEmpty());
    QVERIFY(preferences().contains(QStringLiteral("pin_hash")));
    QCOMPARE(preferences().value(QStringLiteral("pin_hash")).toString(), QString());

    await(LocalSettings::setString(QStringLiteral("pin_hash"), std::nullopt));
    QVERIFY(!preferences().contains(QStringLiteral("pin_hash")));
    QCOMPARE(await(db().getSetting(QStringLiteral("pin_hash"))), Text(QString()));
}

void SettingsTest::setStringWritesBothStores()
{
    await(LocalSettings::setString(QStringLiteral("theme_mode"), QStringLiteral("light")));
    QCOMPARE(preferences().value(QStringLiteral("theme_mode")).toString(), QStringLiteral("light"));
    QCOMPARE(await(db().getSetting(QStringLiteral("theme_mode"))), Text(QStringLiteral("light")));
}

namespace {
OwnDetails filledDetails()
{
    OwnDetails details;
    details.name = QStringLiteral("Иванов Иван Иванович");
    details.inn = QStringLiteral("500100732259");
    details.ogrnip = QStringLiteral("304500116000157");
    details.address = QStringLiteral("г. Москва, ул. Лесная, д. 5, кв. 12");
    details.bik = QStringLiteral("044525974");
    details.bankName = QStringLiteral("АО «ТБанк»");
    details.correspondentAccount = QStringLiteral("30101810145250000974");
    details.account = QStringLiteral("40802810400000012345");
    details.phone = QStringLiteral("+7 (900) 123-45-67");
    details.email = QStringLiteral("ivanov@example.ru");
    return details;
}
} // namespace

void SettingsTest::ownDetailsShareTheTaxSettingsNameAndInn()
{
    OwnDetails details = filledDetails();
    details.address = QStringLiteral("  г. Москва  ");
    await(db().saveOwnDetails(details));
    const OwnDetails read = await(db().getOwnDetails());
    QCOMPARE(read.address, QStringLiteral("г. Москва")); // trimmed
    QCOMPARE(read.account, details.account);
    QCOMPARE(read.bankLine(), QStringLiteral("40802810400000012345 в АО «ТБанк», БИК 044525974"));
    // One name and one ИНН: the tax settings see what the details saved, and the other way round.
    TaxSettings tax = await(db().getTaxSettings(2026));
    QCOMPARE(tax.taxpayerName, details.name);
    QCOMPARE(tax.inn, details.inn);
    tax.taxpayerName = QStringLiteral("Петров Пётр Петрович");
    await(db().saveTaxSettings(tax));
    QCOMPARE(await(db().getOwnDetails()).name, tax.taxpayerName);
    QCOMPARE(await(db().getOwnDetails()).bik, details.bik);
}

void SettingsTest::ownDetailsRefusedByField_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    using F = OwnDetails::Field;
    QTest::newRow("ОГРНИП check digit") << int(F::Ogrnip) << "304500116000158"
                                        << "ОГРНИП";
    QTest::newRow("БИК of 8 digits") << int(F::Bik) << "04452597"
                                     << "БИК";
    QTest::newRow("account of another bank") << int(F::Account) << "40802810838000012345"
                                             << "не сходится с БИК";
    QTest::newRow("correspondent account of another bank") << int(F::CorrespondentAccount) << "30101810500000000653"
                                                           << "не сходится с БИК";
    QTest::newRow("address of two lines") << int(F::Address) << "Москва\nЛесная"
                                          << "одной строкой";
    QTest::newRow("address too long") << int(F::Address) << QString(301, QLatin1Char('a')) << "не длиннее 300";
    QTest::newRow("phone with letters") << int(F::Phone) << "звоните"
                                        << "Телефон";
    QTest::newRow("mail without a domain") << int(F::Email) << "ivanov@"
                                           << "Электронная почта";
    QTest::newRow("a name with NUL") << int(F::Name) << QStringLiteral("Иванов") + QChar(u'\0') << "ФИО";
}

void SettingsTest::ownDetailsRefusedByField()
{
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    await(db().saveOwnDetails(filledDetails()));
    OwnDetails details = filledDetails();
    QString OwnDetails::*const fields[] = {&OwnDetails::name,
                                           &OwnDetails::inn,
                                           &OwnDetails::ogrnip,
                                           &OwnDetails::address,
                                           &OwnDetails::bik,
                                           &OwnDetails::bankName,
                                           &OwnDetails::correspondentAccount,
                                           &OwnDetails::account,
                                           &OwnDetails::phone,
                                           &OwnDetails::email};
    details.*fields[field] = value;
    QCOMPARE(details.firstProblem().value_or(std::pair(OwnDetails::Field::Name, QString())).first,
             OwnDetails::Field(field));
    const QString error = failureOf(db().saveOwnDetails(details));
    QVERIFY2(error.contains(message), qPrintable(error));
    QCOMPARE(await(db().getOwnDetails()).*fields[field], filledDetails().*fields[field]); // nothing written
}

void SettingsTest::damagedOwnDetailsReadAsNone()
{
    await(db().saveOwnDetails(filledDetails()));
    // A restored copy's details that the page would refuse are not used.
    await(db().setSetting(QStringLiteral("own_details"), QStringLiteral("{\"account\": \"4080\"}")));
    QVERIFY(await(db().getOwnDetails()).account.isEmpty());
    QCOMPARE(await(db().getOwnDetails()).name, filledDetails().name);
    await(db().setSetting(QStringLiteral("own_details"), QStringLiteral("[1, 2")));
    QVERIFY(await(db().getOwnDetails()).bik.isEmpty());
}

BREVINK_TEST_MAIN(SettingsTest, QCoreApplication)
#include "tst_settings.moc"
