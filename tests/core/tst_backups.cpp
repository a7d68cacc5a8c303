#include "Await.h"
#include "TestMain.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "data/SettingKeys.h"
#include "data/backups/BackupFiles.h"
#include "export/ExportFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <atomic>
#include <thread>

class BackupsTest : public QObject
{
    Q_OBJECT

public:
    explicit BackupsTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;
    AppDatabase& db() { return AppDatabase::instance(); }
    void exec(const QString& sql) { m_home.execSql(sql); }

    QString backup()
    {
        // Names carry milliseconds; a step of the clock keeps two copies apart.
        Clock::setNowForTesting(Clock::now().addSecs(1));
        return await(db().createDatabaseBackup());
    }

    qint64 operationCount() { return await(db().getDiagnosticInfo()).operationCount; }

    QByteArray liveBytes()
    {
        await(db().closeDatabase());
        QFile live(db().databasePath());
        live.open(QIODevice::ReadOnly);
        return live.readAll();
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private Q_SLOTS:
    void init()
    {
        TestHome::reset();
        Clock::setNowForTesting(QDateTime(QDate(2025, 3, 15), QTime(10, 20, 30, 123)));
        await(db().getBaseCurrency());
    }

    void namesAndOrder();
    void copiesDescribed_data();
    void copiesDescribed();
    void diagnosticsCountsAndSize();
    void restoreBringsBackTheCopy();
    void restoreUpgradesAnOlderCopy();
    void refusedRestoresChangeNothing_data();
    void refusedRestoresChangeNothing();
    void copyThatCannotBeWrittenLeavesNothing();
    void automaticBackupOncePerDayKeepsTen();
    void hostileCopiesAreRefused_data();
    void hostileCopiesAreRefused();
    void restoreReadsTheCopysLog();
    void restoreRollsBackAnInterruptedTransaction();
    void leftoversOfKilledWorkAreRemoved();
    void restoreRepairsADamagedLiveFile();
    void failedUpgradeKeepsThePreviousLedger();
    void copiesStayWholeWhileAnotherConnectionWrites();
    void cyrillicFolders();
};

void BackupsTest::namesAndOrder()
{
    QCOMPARE(BackupFiles::fileName(QDateTime(QDate(2025, 3, 15), QTime(9, 5, 7, 42))),
             QStringLiteral("brevink-2025-03-15T09-05-07-042.db"));
    QVERIFY(await(db().listBackups()).isEmpty());
    QVERIFY(!QFileInfo::exists(BackupFiles::folder()));
    const QString first = backup(); // creates the folder
    QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("brevink-2025-03-15T10-20-31-123.db"));
    QCOMPARE(await(db().listBackups()), QStringList{first});
    const QString second = backup();
    const QDir folder(BackupFiles::folder());
    write(folder.filePath("old.DB"), "x");
    write(folder.filePath("notes.txt"), "x");
    QVERIFY(folder.mkdir("sub.db"));
    QCOMPARE(await(db().listBackups()),
             (QStringList{QDir::toNativeSeparators(folder.filePath("old.DB")), second, first}));
    QCOMPARE(QFileInfo(second).size(), QFileInfo(db().databasePath()).size());
    QCOMPARE(operationCount(), 2); // the database is open again after the copy
}

void BackupsTest::copiesDescribed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDateTime>("time"); // invalid: the file's modification time
    QTest::addColumn<int>("kind");

    const QDateTime stamp(QDate(2026, 12, 16), QTime(22, 16, 5, 123));
    QTest::newRow("made by the user") << "brevink-2026-12-16T22-16-05-123.db" << stamp << int(BackupCopy::Kind::Manual);
    QTest::newRow("automatic") << "brevink-2026-12-16T22-16-05-123-auto.db" << stamp
                               << int(BackupCopy::Kind::Automatic);
    QTest::newRow("before a restore") << "brevink-2026-12-16T22-16-05-123-before-restore.db" << stamp
                                      << int(BackupCopy::Kind::BeforeRestore);
    QTest::newRow("before a second restore")
        << "brevink-2026-12-16T22-16-05-123-before-restore-2.db" << stamp << int(BackupCopy::Kind::BeforeRestore);
    QTest::newRow("upper-case extension")
        << "brevink-2026-12-16T22-16-05-123.DB" << stamp << int(BackupCopy::Kind::Manual);
    QTest::newRow("put there by hand") << "ledger copy.db" << QDateTime() << int(BackupCopy::Kind::Manual);
    QTest::newRow("an impossible stamp") << "brevink-2026-13-45T22-16-05-123.db" << QDateTime()
                                         << int(BackupCopy::Kind::Manual);
}

void BackupsTest::copiesDescribed()
{
    QFETCH(QString, name);
    QFETCH(QDateTime, time);
    QFETCH(int, kind);
    BackupFiles::ensureFolder();
    const QString path = QDir(BackupFiles::folder()).filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1536, 'x'));
    file.close();
    const BackupCopy copy = BackupFiles::describe(path);
    QCOMPARE(copy.time, time.isValid() ? time : QFileInfo(path).lastModified());
    QCOMPARE(int(copy.kind), kind);
    QCOMPARE(copy.size, 1536);
    const QList<BackupCopy> listed = await(db().getBackupCopies());
    QCOMPARE(listed.size(), 1);
    QCOMPARE(QFileInfo(listed[0].path).fileName(), name);
}

void BackupsTest::diagnosticsCountsAndSize()
{
    const DiagnosticInfo info = await(db().getDiagnosticInfo());
    QCOMPARE(info.schemaVersion, 8); // version 8: the operations' clients
    QCOMPARE(info.databasePath, db().databasePath());
    QCOMPARE(info.fileSize, QFileInfo(db().databasePath()).size());
    QCOMPARE((QList<qint64>{info.projectCount, info.categoryCount, info.operationCount, info.recurringCount,
                            info.currencyCount}),
             (QList<qint64>{1, 2, 2, 1, 3}));
    QCOMPARE(info.integrity, QStringLiteral("ok"));
    QVERIFY(info.lastBackup.isEmpty());
    backup();
    QVERIFY(!await(db().getDiagnosticInfo()).lastBackup.isEmpty());
}

void BackupsTest::restoreBringsBackTheCopy()
{
    const QString before = backup();
    exec("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id) "
         "VALUES ('INCOME', 777, '2025-03-10', 1, 1)");
    QCOMPARE(operationCount(), 3);
    await(db().restoreBackup(before));
    QCOMPARE(operationCount(), 2);
    // The database as it was is kept among the copies, and can itself be restored.
    const QStringList copies = await(db().listBackups());
    QCOMPARE(copies.size(), 2);
    const QString safety = copies.first() == before ? copies.last() : copies.first();
    QVERIFY(safety.endsWith(QStringLiteral("-before-restore.db")));
    await(db().restoreBackup(safety));
    QCOMPARE(operationCount(), 3);
}

// A copy from before the rates of the day (version 5): restored, it gets the table, and its
// operation in dollars the dollar's rate as it stands; the date index it was made with gives way
// to the listing's.
void BackupsTest::restoreUpgradesAnOlderCopy()
{
    const QString copy = backup();
    {
        SQLite::Database old(copy.toStdString(), SQLite::OPEN_READWRITE);
        old.exec("DROP TABLE operation_rates");
        old.exec("DROP INDEX idx_operations_listing");
        old.exec("CREATE INDEX idx_operations_date ON operations (operation_date)");
        old.exec("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id, "
                 "currency_code) VALUES ('INCOME', 1000, '2025-03-10', 1, 1, 'USD')");
        old.exec("PRAGMA user_version = 5");
    }
    await(db().restoreBackup(copy));
    await(db().closeDatabase());
    SQLite::Database live(db().databasePath().toStdString());
    QCOMPARE(live.execAndGet("PRAGMA user_version").getInt(), 8);
    QCOMPARE(live.execAndGet("SELECT rub_rate FROM operation_rates JOIN operations ON id = operation_id WHERE "
                             "currency_code = 'USD'")
                 .getDouble(),
             90.0);
    const auto index = [&live](const char* name) {
        return live.execAndGet(std::string("SELECT COUNT(*) FROM sqlite_master WHERE name = '") + name + "'").getInt();
    };
    QCOMPARE(index("idx_operations_date"), 0);
    QCOMPARE(index("idx_operations_listing"), 1);
}

void BackupsTest::refusedRestoresChangeNothing_data()
{
    QTest::addColumn<QByteArray>("content"); // empty with `missing`: the file is deleted
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("failure");
    QTest::newRow("deleted after listing") << QByteArray() << true << "Файл бэкапа не найден";
    QTest::newRow("not a database") << QByteArray("просто текст, не база данных") << false
                                    << "Файл не является рабочей базой Brevink: файл повреждён или это не база данных";
    QTest::newRow("zero length") << QByteArray() << false
                                 << "Файл не является рабочей базой Brevink: в нём нет таблиц операций";
    QTest::newRow("truncated") << QByteArray("truncate") << false << "Файл не является рабочей базой Brevink: ";
}

void BackupsTest::refusedRestoresChangeNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, missing);
    QFETCH(QString, failure);
    QString copy = backup();
    if (missing) {
        QFile::remove(copy);
    } else if (content == "truncate") {
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(file.size() / 2));
    } else {
        write(copy, content);
    }
    const QByteArray bytes = liveBytes();
    const QString message = failureOf(db().restoreBackup(copy));
    QVERIFY2(message.startsWith(failure), qPrintable(message));
    QCOMPARE(liveBytes(), bytes);
    QCOMPARE(operationCount(), 2);
    QCOMPARE(await(db().listBackups()).size(), missing ? 0 : 1); // no safety copy was made
}

void BackupsTest::copyThatCannotBeWrittenLeavesNothing()
{
    // A file where the folder should be: the folder cannot be made.
    QDir().mkpath(QFileInfo(BackupFiles::folder()).path());
    write(BackupFiles::folder(), "not a folder");
    QVERIFY(failureOf(db().createDatabaseBackup()).startsWith(QStringLiteral("Не удалось создать папку бэкапов: ")));
    QCOMPARE(operationCount(), 2);
    QFile::remove(BackupFiles::folder());

    // A target that cannot be written (a folder holds its name): the copy fails at the rename
    // and leaves no file behind, not even its temporary one.
    QDir().mkpath(QDir(BackupFiles::folder()).filePath(BackupFiles::fileName(Clock::now())));
    const QString message = failureOf(db().createDatabaseBackup());
    QVERIFY2(message.startsWith(QStringLiteral("Не удалось записать файл ")), qPrintable(message));
    QVERIFY(QDir(BackupFiles::folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QCOMPARE(operationCount(), 2); // still open and working
}

void BackupsTest::automaticBackupOncePerDayKeepsTen()
{
    await(db().setSetting(SettingKeys::autoBackup, QStringLiteral("0")));
    QCOMPARE(await(db().runAutomaticBackup()), std::nullopt); // off when the user turned it off
    await(db().setSetting(SettingKeys::autoBackup, QStringLiteral("1")));
    const QString handMade = backup();
    QVERIFY(await(db().runAutomaticBackup()).has_value());
    QCOMPARE(await(db().runAutomaticBackup()), std::nullopt); // once a day
    for (int day = 1; day <= 10; ++day) {
        Clock::setNowForTesting(Clock::now().addDays(1));
        QVERIFY(await(db().runAutomaticBackup()).has_value());
    }
    const QStringList copies = await(db().listBackups());
    QCOMPARE(copies.size(), 11); // ten automatic ones and the hand-made one
    QVERIFY(copies.contains(handMade));
    QVERIFY(!copies.contains(QDir::toNativeSeparators(
        QDir(BackupFiles::folder())
            .filePath(BackupFiles::fileName(QDateTime(QDate(2025, 3, 15), QTime(10, 20, 31, 123)),
                                            QStringLiteral("-auto"))))));
    QCOMPARE(copies.first(),
             QDir::toNativeSeparators(
                 QDir(BackupFiles::folder()).filePath(BackupFiles::fileName(Clock::now(), QStringLiteral("-auto")))));
}

void BackupsTest::hostileCopiesAreRefused_data()
{
    QTest::addColumn<QString>("sql"); // run on the copy
    QTest::addColumn<QString>("reason");
    QTest::newRow("trigger") << "CREATE TRIGGER halve AFTER INSERT ON operations BEGIN UPDATE operations SET "
                                "amount = amount / 2 WHERE id = new.id; END"
                             << "в нём есть триггер «halve»";
    QTest::newRow("view named like a table") << "DROP TABLE accounts; CREATE VIEW accounts AS SELECT 1 AS id"
                                             << "в нём есть представление «accounts»";
    QTest::newRow("foreign table") << "CREATE TABLE notes (text TEXT)"
                                   << "в нём есть чужая таблица «notes»";
    QTest::newRow("foreign index") << "CREATE INDEX idx_amount ON operations (amount)"
                                   << "в нём есть чужой индекс «idx_amount»";
    QTest::newRow("extra NOT NULL column") << "ALTER TABLE operations ADD COLUMN note TEXT NOT NULL DEFAULT ''"
                                           << "в таблице «operations» лишний столбец «note»";
    QTest::newRow("missing column") << "ALTER TABLE categories DROP COLUMN icon"
                                    << "в таблице «categories» нет столбца «icon»";
    QTest::newRow("column of another type")
        << "ALTER TABLE categories DROP COLUMN icon; ALTER TABLE categories ADD COLUMN icon INTEGER"
        << "в таблице «categories» столбец «icon» устроен иначе";
    QTest::newRow("missing table") << "DROP TABLE accounts"
                                   << "в нём нет таблицы «accounts»";
    QTest::newRow("no version") << "PRAGMA user_version = 0"
                                << "у него нет номера версии";
    QTest::newRow("amount not a number") << "UPDATE operations SET amount = 'много' WHERE id = 2"
                                         << "операция №2: сумма не является числом";
    QTest::newRow("infinite amount") << "UPDATE operations SET amount = 9e999 WHERE id = 1"
                                     << "операция №1: сумма не является числом";
    QTest::newRow("template amount") << "UPDATE recurring_operations SET amount = X'00'"
                                     << "шаблон №1: сумма не является числом";
    QTest::newRow("three-digit year") << "UPDATE operations SET operation_date = '999-01-01' WHERE id = 1"
                                      << "операция №1: дата «999-01-01» не читается";
    QTest::newRow("30 February") << "UPDATE operations SET operation_date = '2025-02-30' WHERE id = 2"
                                 << "операция №2: дата «2025-02-30» не читается";
    // quick_check passes this one: only the full check compares an index with its table. The
    // engine's own English text goes to the log, not to the user.
    QTest::newRow("index out of step with its table")
        << "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = 'CREATE INDEX idx_operations_amount ON "
           "operations (operation_date)' WHERE name = 'idx_operations_amount'"
        << "файл повреждён: проверка целостности не пройдена";
    // Copies that read well but break later writes.
    const auto rebuilt = [](const char* table, const char* definition, const char* columns) {
        return QStringLiteral("PRAGMA foreign_keys = OFF; CREATE TABLE t_new %1; INSERT INTO t_new SELECT %2 FROM %3; "
                              "DROP TABLE %3; ALTER TABLE t_new RENAME TO %3")
            .arg(QLatin1String(definition), QLatin1String(columns), QLatin1String(table));
    };
    QTest::newRow("settings without UNIQUE(key)")
        << rebuilt("app_settings", "(id INTEGER PRIMARY KEY AUTOINCREMENT, key TEXT NOT NULL, value TEXT)", "*")
        << "в таблице «app_settings» другие ограничения уникальности";
    QTest::newRow("created_at without its default")
        << rebuilt("categories",
                   "(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, operation_type TEXT NOT NULL, "
                   "icon TEXT, created_at TEXT NOT NULL)",
                   "*")
        << "в таблице «categories» столбец «created_at» устроен иначе";
    QTest::newRow("a CHECK constraint")
        << rebuilt("app_settings",
                   "(id INTEGER PRIMARY KEY AUTOINCREMENT, key TEXT NOT NULL UNIQUE, value TEXT CHECK (length(value) < "
                   "1000))",
                   "*")
        << "в таблице «app_settings» чужие правила для значений";
    QTest::newRow("a hidden generated column")
        << rebuilt("app_settings",
                   "(id INTEGER PRIMARY KEY AUTOINCREMENT, key TEXT NOT NULL UNIQUE, value TEXT, "
                   "v2 TEXT GENERATED ALWAYS AS (value || 'x') VIRTUAL)",
                   "id, key, value")
        << "в таблице «app_settings» лишний столбец «v2»";
    QTest::newRow("the counter at its end")
        << "UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'operations'"
        << "счётчик записей таблицы «operations» испорчен (9223372036854775807)";
    // Rows the input would refuse.
    QTest::newRow("1e250") << "UPDATE operations SET amount = 1e250 WHERE id = 1"
                           << "операция №1: сумма вне пределов от 0,01 до 1 000 000 000 000";
    QTest::newRow("negative amount") << "UPDATE operations SET amount = -5000 WHERE id = 2"
                                     << "операция №2: сумма вне пределов от 0,01 до 1 000 000 000 000";
    QTest::newRow("a tenth of a kopeck") << "UPDATE recurring_operations SET amount = 0.001"
                                         << "шаблон №1: сумма вне пределов от 0,01 до 1 000 000 000 000";
    QTest::newRow("9999-12-31") << "UPDATE operations SET operation_date = '9999-12-31' WHERE id = 1"
                                << "операция №1: дата «9999-12-31» вне 1900–2999 годов";
    QTest::newRow("0001-01-01") << "UPDATE operations SET operation_date = '0001-01-01' WHERE id = 2"
                                << "операция №2: дата «0001-01-01» вне 1900–2999 годов";
    const QString longDescription = QStringLiteral("операция №1: описание длиннее 200 символов или с управляющими "
                                                   "символами");
    QTest::newRow("100 000 characters") << "UPDATE operations SET description = printf('%.*c', 100000, 'ж') "
                                           "WHERE id = 1"
                                        << longDescription;
    QTest::newRow("a NUL") << "UPDATE operations SET description = 'до' || char(0) || 'после' WHERE id = 1"
                           << longDescription;
    QTest::newRow("an escape") << "UPDATE operations SET description = char(27) || '[31m' WHERE id = 1"
                               << longDescription;
    QTest::newRow("a template's line break") << "UPDATE recurring_operations SET description = 'a' || char(10) || 'b'"
                                             << "шаблон №1: описание длиннее 200 символов или с управляющими символами";
    QTest::newRow("a project that is not there") << "UPDATE operations SET project_id = 77 WHERE id = 2"
                                                 << "операция №2: проекта №77 нет";
    QTest::newRow("a category that is not there") << "UPDATE recurring_operations SET category_id = 78"
                                                  << "шаблон №1: категории №78 нет";
    QTest::newRow("bytes in a text column") << "UPDATE projects SET name = x'd0b0' WHERE id = 1"
                                            << "в таблице «projects» строка №1: вместо текста двоичные данные";
    QTest::newRow("a rate of the day of 0") << "INSERT INTO operation_rates VALUES (1, 0)"
                                            << "операция №1: курс «0.0» не является положительным числом";
    QTest::newRow("a rate of the day in text") << "INSERT INTO operation_rates VALUES (2, 'девяносто')"
                                               << "операция №2: курс «девяносто» не является положительным числом";
    QTest::newRow("the rates' table missing") << "DROP TABLE operation_rates"
                                              << "в нём нет таблицы «operation_rates»";
    QTest::newRow("bytes as a document number")
        << "INSERT INTO operation_documents VALUES (2, x'd0b0')"
        << "операция №2: номер документа «а» не текст, пустой или длиннее 50 символов";
    QTest::newRow("a blank document number")
        << "INSERT INTO operation_documents VALUES (1, ' ')"
        << "операция №1: номер документа « » не текст, пустой или длиннее 50 символов";
    QTest::newRow("a client without a name") << "INSERT INTO clients (name) VALUES ('  ')"
                                             << "контрагент №1: название «  » пустое или длиннее 200 символов";
    const QString client = QStringLiteral("INSERT INTO clients (name) VALUES ('Ромашка'); ");
    QTest::newRow("an invoice to nobody") << "INSERT INTO invoices (number, invoice_date, client_id) VALUES "
                                             "(1, '2026-01-10', 9)"
                                          << "счёт (запись 1): контрагента №9 нет";
    QTest::newRow("an invoice number of 0") << client + "INSERT INTO invoices (number, invoice_date, client_id) "
                                                        "VALUES (0, '2026-01-10', 1)"
                                            << "счёт №0 (запись 1): номер, дата или срок оплаты недопустимы";
    QTest::newRow("paid before it was made") << client + "INSERT INTO invoices (number, invoice_date, client_id, "
                                                         "due_date) VALUES (1, '2026-01-10', 1, '2025-12-31')"
                                             << "счёт №1 (запись 1): номер, дата или срок оплаты недопустимы";
    // Without the check, the unique index made on opening would fail, and the file with it.
    QTest::newRow("two invoices of one number in a year")
        << "DROP INDEX idx_invoices_number; " + client +
               "INSERT INTO invoices (number, invoice_date, client_id) VALUES (3, '2026-01-10', 1), "
               "(3, '2026-05-10', 1)"
        << "в 2026 году два счёта с номером 3";
    QTest::newRow("an invoice line of nothing")
        << client + "INSERT INTO invoices (number, invoice_date, client_id) VALUES (1, '2026-01-10', 1); "
                    "INSERT INTO invoice_lines (invoice_id, position, description, quantity, unit, price) VALUES "
                    "(1, 1, 'Работа', 0, 'шт', 100)"
        << "счёт (запись 1), строка 1: описание, количество или цена недопустимы";
    QTest::newRow("an operation's client that is not there")
        << "INSERT INTO operation_clients (operation_id, client_id) VALUES (1, 7)"
        << "операция №1: контрагента №7 нет";
    QTest::newRow("an operation's client of no whole number")
        << client + "INSERT INTO operation_clients (operation_id, client_id) VALUES (1, 1.5)"
        << "операция №1: контрагента №1.5 нет";
    QTest::newRow("the operations' clients table missing") << "DROP TABLE operation_clients"
                                                           << "в нём нет таблицы «operation_clients»";
    QTest::newRow("bytes past its pages") << "grow"
                                          << "файл больше, чем занимает его содержимое";
    // Refused from its header, before two gigabytes are copied.
    QTest::newRow("a sparse file of 2 GB") << "grow 2 GB"
                                           << "файл больше, чем занимает его содержимое";
}

void BackupsTest::hostileCopiesAreRefused()
{
    QFETCH(QString, sql);
    QFETCH(QString, reason);
    const QString copy = backup();
    if (sql.startsWith(QLatin1String("grow"))) {
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(sql.endsWith(QLatin1String("GB")) ? (qint64(2) << 30) : file.size() + (1 << 20)));
    } else {
        SQLite::Database hostile(copy.toStdString(), SQLite::OPEN_READWRITE);
        hostile.exec(sql.toStdString());
    }
    const QByteArray bytes = liveBytes();
    QCOMPARE(failureOf(db().restoreBackup(copy)), QStringLiteral("Файл не является рабочей базой Brevink: ") + reason);
    QCOMPARE(liveBytes(), bytes);
    QCOMPARE(await(db().listBackups()).size(), 1); // no safety copy was made
    QCOMPARE(operationCount(), 2);
}

// A copy taken while a transaction was writing has a hot journal beside it: the private copy rolls
// it back and restores the ledger as it was before that transaction (the read-only check could
// not, and refused it with SQLite's English text).
void BackupsTest::restoreRollsBackAnInterruptedTransaction()
{
    const QString copy = backup();
    const QString hot = QFileInfo(copy).absoluteDir().filePath(QStringLiteral("hot-copy.db"));
    {
        SQLite::Database writer(copy.toStdString(), SQLite::OPEN_READWRITE);
        // A small cache spills the transaction's pages into the file before its end.
        writer.exec("PRAGMA cache_size = 1; BEGIN; "
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                    "INSERT INTO operations (operation_type, amount, description, operation_date, project_id, "
                    "category_id) SELECT 'INCOME', i, printf('%.*c', 150, 'ж'), '2025-03-01', 1, 1 FROM n");
        QVERIFY(QFileInfo(copy + "-journal").size() > 0);
        QVERIFY(QFile::copy(copy, hot) && QFile::copy(copy + "-journal", hot + "-journal"));
        writer.exec("ROLLBACK");
    }
    QCOMPARE(failureOf(db().restoreBackup(hot)), QString());
    QCOMPARE(operationCount(), 2);
    QVERIFY(QFileInfo::exists(hot + "-journal")); // the chosen file itself is never written
}

void BackupsTest::leftoversOfKilledWorkAreRemoved()
{
    const QDir backups(BackupFiles::folder());
    QVERIFY(QDir().mkpath(backups.filePath(QStringLiteral(".restore-AbC123"))));
    write(backups.filePath(QStringLiteral(".restore-AbC123/candidate.db")), "half a copy");
    write(backups.filePath(QStringLiteral(".brevink-x1Y2z3.part")), "half a backup");
    const QString kept = backup();
    write(backups.filePath(QStringLiteral("ledger copy.db")), "the user's own");
    const QDir exports = QFileInfo(ExportFiles::exportsPath(QStringLiteral("x"))).absoluteDir();
    QVERIFY(QDir().mkpath(exports.absolutePath()));
    write(exports.filePath(QStringLiteral(".операции.xlsx.Q1w2E3.part")), "half a workbook");
    write(exports.filePath(QStringLiteral("операции.xlsx")), "a finished workbook");

    await(db().removeLeftovers());
    QCOMPARE(backups.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QFileInfo(kept).fileName(), QStringLiteral("ledger copy.db")}));
    QCOMPARE(exports.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("операции.xlsx")});
}

void BackupsTest::restoreReadsTheCopysLog()
{
    // A copy in write-ahead mode whose newest rows are still in its "-wal" file.
    const QString folder = QFileInfo(backup()).absolutePath();
    const QString copy = QDir(folder).filePath(QStringLiteral("wal-copy.db"));
    {
        const QString source = QDir(folder).filePath(QStringLiteral("wal-source.db"));
        QFile::copy(db().databasePath(), source);
        SQLite::Database writer(source.toStdString(), SQLite::OPEN_READWRITE);
        writer.exec("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0");
        writer.exec("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id) "
                    "VALUES ('INCOME', 555, '2025-03-01', 1, 1)");
        QVERIFY(QFileInfo(source + "-wal").size() > 0);
        QVERIFY(QFile::copy(source, copy) && QFile::copy(source + "-wal", copy + "-wal")); // while still open
    }
    await(db().restoreBackup(copy));
    QCOMPARE(operationCount(), 3);
    await(db().closeDatabase());
    SQLite::Database live(db().databasePath().toStdString(), SQLite::OPEN_READONLY);
    QCOMPARE(live.execAndGet("PRAGMA journal_mode").getString(), std::string("delete")); // its own mode
    QVERIFY(!QFileInfo::exists(db().databasePath() + "-wal"));
}

void BackupsTest::restoreRepairsADamagedLiveFile()
{
    const QString copy = backup();
    await(db().closeDatabase());
    const QByteArray damaged = QByteArray("SQLite format 3") + QByteArray(4096, '\x7f');
    write(db().databasePath(), damaged);
    const QString kept = await(db().restoreBackup(copy));
    QCOMPARE(operationCount(), 2);
    QVERIFY(kept.endsWith(QStringLiteral("-before-restore.db")));
    QFile safety(kept);
    QVERIFY(safety.open(QIODevice::ReadOnly));
    QCOMPARE(safety.readAll(), damaged); // what was there, kept as it was
}

void BackupsTest::failedUpgradeKeepsThePreviousLedger()
{
    // A copy of an older version without projects: the upgrade seeds it anew, and its ruble is
    // already there, so the upgrade fails.
    const QString copy = backup();
    {
        SQLite::Database old(copy.toStdString(), SQLite::OPEN_READWRITE);
        // Without rows that name a project: a copy whose rows name a missing one is refused before.
        old.exec("DELETE FROM operations; DELETE FROM recurring_operations; DELETE FROM projects; "
                 "PRAGMA user_version = 4");
    }
    exec("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id) "
         "VALUES ('INCOME', 777, '2025-03-10', 1, 1)");
    QVERIFY(failureOf(db().restoreBackup(copy)).contains(QStringLiteral("UNIQUE")));
    QCOMPARE(operationCount(), 3); // the ledger as it was, open
    QCOMPARE(await(db().getDiagnosticInfo()).projectCount, 1);
}

// Every copy out of the live database is one consistent snapshot while another connection writes.
void BackupsTest::copiesStayWholeWhileAnotherConnectionWrites()
{
    const QString path = db().databasePath();
    std::atomic<bool> stop = false;
    std::atomic<qint64> committed = 0; // the newest id the writer has committed
    QString writerFailure;
    std::thread writer([&] {
        try {
            SQLite::Database other(path.toStdString(), SQLite::OPEN_READWRITE);
            other.setBusyTimeout(10000);
            SQLite::Statement insert(other, "INSERT INTO operations (operation_type, amount, operation_date, "
                                            "project_id, category_id) VALUES ('INCOME', 1, '2025-03-01', 1, 1)");
            for (int i = 0; !stop && i < 100000; ++i) {
                insert.exec();
                insert.reset();
                committed = other.getLastInsertRowid();
                std::this_thread::sleep_for(std::chrono::milliseconds(1)); // a busy second instance
            }
        } catch (const std::exception& error) {
            writerFailure = QString::fromUtf8(error.what()); // its file taken away, say
        }
    });
    QVERIFY(QTest::qWaitFor([&] { return committed > 2; }));
    const qint64 first = 3; // the writer's first row follows the seed's two
    for (int i = 0; i < 20; ++i) {
        const qint64 before = committed;
        const QString copy = backup();
        SQLite::Database check(copy.toStdString(), SQLite::OPEN_READONLY);
        QCOMPARE(check.execAndGet("PRAGMA integrity_check").getString(), std::string("ok"));
        SQLite::Statement count(check, "SELECT COUNT(*) FROM operations WHERE id BETWEEN ? AND ?");
        count.bind(1, static_cast<int64_t>(first));
        count.bind(2, static_cast<int64_t>(before));
        QVERIFY(count.executeStep());
        QCOMPARE(count.getColumn(0).getInt64(), before - first + 1);
    }
    await(db().restoreBackup(await(db().listBackups()).first()));
    QTest::qWait(50); // the writer goes on in the restored file
    stop = true;
    writer.join();
    QCOMPARE(writerFailure, QString());
    SQLite::Database live(path.toStdString(), SQLite::OPEN_READONLY);
    QCOMPARE(live.execAndGet("PRAGMA integrity_check").getString(), std::string("ok"));
    for (const QString& copy : await(db().listBackups())) {
        SQLite::Database check(copy.toStdString(), SQLite::OPEN_READONLY);
        QCOMPARE(check.execAndGet("PRAGMA integrity_check").getString(), std::string("ok"));
    }
}

// SQLite takes paths in UTF-8 on every platform; a copy in a Cyrillic folder restores.
void BackupsTest::cyrillicFolders()
{
    const QString folder = QDir(m_home.documentsPath()).filePath(QStringLiteral("Копии за март"));
    QVERIFY(QDir().mkpath(folder));
    const QString copy = QDir(folder).filePath(QStringLiteral("база до правки.db"));
    QVERIFY(QFile::copy(backup(), copy));
    exec("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id) "
         "VALUES ('INCOME', 777, '2025-03-10', 1, 1)");
    await(db().restoreBackup(copy));
    QCOMPARE(operationCount(), 2);
}

BREVINK_TEST_MAIN(BackupsTest, QCoreApplication)
#include "tst_backups.moc"
