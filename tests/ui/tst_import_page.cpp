#include "AppWindow.h"
#include "Await.h"
#include "TestMain.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "pages/operations/ImportPage.h"
#include "pages/operations/ImportTableModel.h"
#include "pages/operations/OperationsPage.h"
#include "shell/AppShell.h"
#include "widgets/FileDialog.h"
#include "widgets/Notice.h"
#include "widgets/NoticeHost.h"
#include "widgets/PageStack.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <memory>

namespace {
const QString own = QStringLiteral("40802810900000000001");

QString document(int number, const QString& amount, bool income, const QString& counterparty, const QString& purpose)
{
    const QString other = QStringLiteral("40702810000000000777");
    return QStringLiteral("СекцияДокумент=Платежное поручение\nНомер=%1\nДата=05.03.2025\nСумма=%2\n"
                          "ПлательщикСчет=%3\nПлательщик=%4\nПлательщикИНН=7701234567\nПолучательСчет=%5\n"
                          "Получатель=%6\nНазначениеПлатежа=%7\nКонецДокумента\n")
        .arg(QString::number(number), amount, income ? other : own, income ? counterparty : QStringLiteral("ИП Я"),
             income ? own : other, income ? QStringLiteral("ИП Я") : counterparty, purpose);
}
} // namespace

class ImportPageTest : public QObject
{
    Q_OBJECT

public:
    explicit ImportPageTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;
    std::unique_ptr<BrevinkApp> m_window;

    QString writeStatement()
    {
        const QString text =
            QStringLiteral("1CClientBankExchange\nКодировка=UTF-8\nДатаНачала=01.03.2025\n"
                           "ДатаКонца=31.03.2025\nРасчСчет=%1\n")
                .arg(own) +
            document(1, "50000.00", true, QStringLiteral("ООО Ромашка"), QStringLiteral("Оплата счёта 7")) +
            document(2, "1 200,50", false, QStringLiteral("ООО Хостинг"), QStringLiteral("Хостинг")) +
            document(3, "300", false, QStringLiteral("ООО Связь"), QStringLiteral("Связь")) +
            QStringLiteral("КонецФайла\n");
        QDir().mkpath(m_home.documentsPath());
        const QString path = QDir(m_home.documentsPath()).filePath(QStringLiteral("statement.txt"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
        return path;
    }

    ImportPage* openImport(const QString& path)
    {
        auto* operations = qobject_cast<OperationsPage*>(m_window->shell()->currentPage());
        FileDialog::setNextAnswerForTesting(path);
        QTest::mouseClick(operations->findChild<QToolButton*>(QStringLiteral("importButton")), Qt::LeftButton);
        auto* page = qobject_cast<ImportPage*>(m_window->pageStack()->currentWidget());
        if (page && !QTest::qWaitFor([page] { return page->model() != nullptr; }))
            qWarning("the statement was not previewed");
        return page;
    }

    qint64 operationCount() { return await(AppDatabase::instance().getOperations()).size(); }

private Q_SLOTS:
    void init()
    {
        TestHome::reset();
        m_window = openAppWindow();
        m_window->shell()->select(1);
    }
    void cleanup() { m_window.reset(); }

    void previewUntickChangeImportAndUndo();
    void sameFileTwiceAddsNothing();
    void brokenFileShowsWhy();
};

void ImportPageTest::previewUntickChangeImportAndUndo()
{
    const qint64 before = operationCount();
    ImportPage* page = openImport(writeStatement());
    QVERIFY(page);
    ImportTableModel* model = page->model();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->index(1, ImportTableModel::Amount).data().toString(), QStringLiteral("1\u00A0200,50 ₽"));
    QCOMPARE(model->index(0, ImportTableModel::Direction).data().toString(), QStringLiteral("Доход"));
    auto* button = page->findChild<QPushButton*>(QStringLiteral("importButton"));
    QCOMPARE(button->text(), QStringLiteral("Импортировать 3 операций"));

    // Space unticks the current row.
    QTableView* table = page->table();
    table->setFocus();
    table->setCurrentIndex(model->index(2, ImportTableModel::Date));
    QTest::keyClick(table, Qt::Key_Space);
    QCOMPARE(button->text(), QStringLiteral("Импортировать 2 операций"));

    // Enter edits the category in place; the list offers the row's kind only.
    table->setCurrentIndex(model->index(1, ImportTableModel::CategoryColumn));
    QTest::keyClick(table, Qt::Key_Return);
    auto* choice = table->findChild<QComboBox*>(QStringLiteral("importChoice"));
    QVERIFY(choice);
    QVERIFY(choice->count() >= 1);
    const qint64 category = choice->itemData(choice->count() - 1).toLongLong();
    choice->setCurrentIndex(choice->count() - 1);
    QTest::keyClick(choice, Qt::Key_Return);
    QTRY_COMPARE(model->candidate(1).data.categoryId, category);

    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    QCOMPARE(operationCount(), before + 2);
    NoticeHost* notices = NoticeHost::of(m_window.get());
    QTRY_VERIFY(notices->currentNotice());
    QCOMPARE(notices->currentNotice()->text(), QStringLiteral("Импортировано: 2"));
    QTest::mouseClick(notices->currentNotice()->findChild<QPushButton*>(QStringLiteral("noticeAction")),
                      Qt::LeftButton);
    QTRY_COMPARE(operationCount(), before);
}

void ImportPageTest::sameFileTwiceAddsNothing()
{
    const QString path = writeStatement();
    ImportPage* page = openImport(path);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("importButton")), Qt::LeftButton);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    const qint64 after = operationCount();

    page = openImport(path);
    ImportTableModel* model = page->model();
    for (int row = 0; row < model->rowCount(); ++row)
        QVERIFY(model->candidate(row).duplicate && !model->candidate(row).selected);
    auto* button = page->findChild<QPushButton*>(QStringLiteral("importButton"));
    QVERIFY(!button->isEnabled());
    page->_import();
    QTest::qWait(50);
    QCOMPARE(operationCount(), after);
}

void ImportPageTest::brokenFileShowsWhy()
{
    QDir().mkpath(m_home.documentsPath());
    const QString path = QDir(m_home.documentsPath()).filePath(QStringLiteral("broken.txt"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("1CClientBankExchange\nКодировка=UTF-8\n");
    file.close();
    auto* operations = qobject_cast<OperationsPage*>(m_window->shell()->currentPage());
    FileDialog::setNextAnswerForTesting(path);
    QTest::mouseClick(operations->findChild<QToolButton*>(QStringLiteral("importButton")), Qt::LeftButton);
    auto* page = qobject_cast<ImportPage*>(m_window->pageStack()->currentWidget());
    QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("errorCard")));
    QVERIFY(!page->model());
}

BREVINK_TEST_MAIN(ImportPageTest, QApplication)
#include "tst_import_page.moc"
