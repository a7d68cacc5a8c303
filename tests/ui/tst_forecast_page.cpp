#include "AppWindow.h"
#include "Await.h"
#include "Notices.h"
#include "TestMain.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "pages/forecast/AddRecurringOperationPage.h"
#include "pages/forecast/ForecastHero.h"
#include "pages/forecast/ForecastPage.h"
#include "pages/forecast/RecurringOperationCard.h"
#include "pages/forecast/UpcomingPaymentsCard.h"
#include "shell/AppShell.h"
#include "theme/Icons.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/GlyphLabel.h"
#include "widgets/Notice.h"
#include "widgets/NoticeHost.h"
#include "widgets/PageStack.h"
#include "widgets/Switch.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <memory>

class ForecastPageTest : public QObject
{
    Q_OBJECT

public:
    explicit ForecastPageTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;
    std::unique_ptr<BrevinkApp> m_window;

    AppDatabase& db() { return AppDatabase::instance(); }
    void exec(const QString& sql) { m_home.execSql(sql); }

    static NewRecurringOperationData recurring(OperationKind kind, double amount, int day,
                                               const QString& description = {}, bool active = true,
                                               const QString& currency = QStringLiteral("RUB"))
    {
        NewRecurringOperationData data;
        data.kind = kind;
        data.amount = amount;
        data.dayOfMonth = day;
        data.projectId = 1;
        data.categoryId = kind == OperationKind::Income ? 1 : 2;
        data.currencyCode = currency;
        data.isActive = active;
        data.description = description;
        return data;
    }

    // The forecast section, shown anew and loaded.
    ForecastPage* openSection()
    {
        m_window->shell()->select(0);
        m_window->shell()->select(2);
        auto* page = qobject_cast<ForecastPage*>(m_window->shell()->currentPage());
        if (!QTest::qWaitFor(
                [page] { return page->findChild<ForecastHero*>() || page->findChild<QWidget*>("errorCard"); }))
            qWarning("the forecast did not load");
        return page;
    }

    AddRecurringOperationPage* openEditor(AddRecurringOperationPage* editor)
    {
        PageStack::open(m_window->shell()->currentPage(), editor);
        if (!QTest::qWaitFor([&] { return editor->saveButton() && editor->saveButton()->isVisible(); }))
            qWarning("the editor's lists did not arrive");
        return editor;
    }

    static QStringList texts(QWidget* root, const QString& name)
    {
        QStringList list;
        for (QLabel* label : root->findChildren<QLabel*>(name))
            list << label->text();
        return list;
    }

    QString notice() { return waitForNotice(m_window.get()); }

    QString stored(qint64 id)
    {
        return m_home.rowText(QStringLiteral("SELECT operation_type, amount, description, day_of_month, is_active, "
                                             "project_id, currency_code FROM recurring_operations WHERE id = ?"),
                              id);
    }

private Q_SLOTS:
    void init()
    {
        TestHome::reset();
        Clock::setNowForTesting(QDateTime(QDate(2025, 3, 15), QTime(12, 0)));
        m_window = openAppWindow();
        exec("DELETE FROM recurring_operations");
        exec("DELETE FROM operations");
    }

    void cleanup() { m_window.reset(); }

    void noTemplatesShowTheEmptyState();
    void onlySwitchedOffTemplates();
    void upcomingShowsFiveInTheirOwnCurrency();
    void newTemplateOnThe30thStartsOnThe28th();
    void editorShowsStoredAmounts_data();
    void editorShowsStoredAmounts();
    void savingStoresTheFormAndReloads();
    void editCanBeUndone();
    void switchedOffProjectIsKept();
    void failingSaveKeepsTheEditor();
    void deleteAsksThenSaysSo();
    void failingDeleteSaysWhy();
    void failingLoadShowsTheErrorCard();
};

void ForecastPageTest::noTemplatesShowTheEmptyState()
{
    exec("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id) "
         "VALUES ('INCOME', 5000, '2025-03-01', 1, 1)");
    ForecastPage* page = openSection();
    auto* hero = page->findChild<ForecastHero*>();
    QCOMPARE(hero->projectedText(), QStringLiteral("5\u00A0000,00 ₽"));
    const QString templates = QStringLiteral(
        "шаблоны до конца месяца: доходы +0,00 ₽, расходы −0,00 ₽");
    QCOMPARE(hero->detailText(),
             QStringLiteral("Сейчас: 5\u00A0000,00 ₽ · ") + templates + QStringLiteral(" · активных: 0"));
    QVERIFY(texts(page, QString()).contains(QStringLiteral("Шаблоны ещё не добавлены")));
    QVERIFY(!page->findChild<UpcomingPaymentsCard*>());
    QVERIFY(!page->findChild<RecurringOperationCard*>());
}

void ForecastPageTest::onlySwitchedOffTemplates()
{
    await(db().addRecurringOperation(recurring(OperationKind::Expense, 500, 20, QStringLiteral("Аренда"), false)));
    ForecastPage* page = openSection();
    QVERIFY(
        texts(page->findChild<UpcomingPaymentsCard*>(), QString()).contains(QStringLiteral("Нет активных шаблонов")));
    auto* card = page->findChild<RecurringOperationCard*>();
    QCOMPARE(card->subtitleLabel()->toolTip().isEmpty() ? card->subtitleLabel()->text()
                                                        : card->subtitleLabel()->toolTip(),
             QStringLiteral("Каждый месяц, 20-го числа · Основной проект · Рабочие расходы · выключен"));
    // The typographic minus, as every figure on screen has it.
    QCOMPARE(card->findChild<QLabel*>(QStringLiteral("recurringAmount"))->text(),
             QString::fromUtf16(u"\u2212500,00 ₽"));
}

void ForecastPageTest::upcomingShowsFiveInTheirOwnCurrency()
{
    await(db().addRecurringOperation(
        recurring(OperationKind::Income, 100, 15, QStringLiteral("Ретейнер"), true, QStringLiteral("USD"))));
    for (int day : {14, 16, 17, 18, 19})
        await(db().addRecurringOperation(
            recurring(OperationKind::Expense, day, day, QStringLiteral("День %1").arg(day))));
    ForecastPage* page = openSection();
    auto* upcoming = page->findChild<UpcomingPaymentsCard*>();
    QCOMPARE(texts(upcoming, QStringLiteral("upcomingTitle")),
             (QStringList{"Ретейнер", "День 16", "День 17", "День 18", "День 19"})); // the 14th is next month's
    QCOMPARE(texts(upcoming, QStringLiteral("upcomingSubtitle")).first(),
             QStringLiteral("15.03.2025 · Основной проект"));
    // An income with "+" in the income colour; an expense with "−" in the expense colour, its arrow down.
    QCOMPARE(texts(upcoming, QStringLiteral("upcomingAmount")),
             (QStringList{"+100,00 $", "−16,00 ₽", "−17,00 ₽", "−18,00 ₽", "−19,00 ₽"}));
    const QList<QLabel*> amounts = upcoming->findChildren<QLabel*>(QStringLiteral("upcomingAmount"));
    QCOMPARE(amounts.first()->property("textRole").toString(), QStringLiteral("incomeAmount"));
    QCOMPARE(amounts.last()->property("textRole").toString(), QStringLiteral("expenseAmount"));
    QList<char16_t> arrows;
    for (QWidget* row : upcoming->findChildren<QWidget*>(QStringLiteral("upcomingRow")))
        arrows << row->findChild<GlyphLabel*>()->glyph();
    QCOMPARE(arrows.first(), Icons::arrowUpward);
    QCOMPARE(arrows.last(), Icons::arrowDownward);
    // The forecast counts the dollars converted: 9000 in, 16 + 17 + 18 + 19 out.
    QCOMPARE(page->findChild<ForecastHero*>()->projectedText(), QStringLiteral("8\u00A0930,00 ₽"));
    QCOMPARE(page->findChildren<RecurringOperationCard*>().size(), 6);
}

void ForecastPageTest::newTemplateOnThe30thStartsOnThe28th()
{
    Clock::setNowForTesting(QDateTime(QDate(2025, 4, 30), QTime(12, 0)));
    ForecastPage* page = openSection();
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("addRecurringButton")), Qt::LeftButton);
    auto* editor = qobject_cast<AddRecurringOperationPage*>(m_window->pageStack()->currentWidget());
    QVERIFY(editor);
    QTRY_VERIFY(editor->saveButton() && editor->saveButton()->isVisible());
    QCOMPARE(editor->title(), QStringLiteral("Новый шаблон"));
    QCOMPARE(editor->findChild<QSlider*>(QStringLiteral("daySlider"))->value(), 28);
    QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("dayLabel"))->text(), QStringLiteral("День месяца: 28"));
    QVERIFY(editor->findChild<Switch*>(QStringLiteral("activeSwitch"))->isChecked());
    QVERIFY(editor->findChild<QPushButton*>(QStringLiteral("kindExpenseButton"))->isChecked());
}

void ForecastPageTest::editorShowsStoredAmounts_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole") << 1200.0 << QStringLiteral("1\u00A0200"); // Russian, as every amount field
    QTest::newRow("half") << 0.5 << QStringLiteral("0,50");
}

void ForecastPageTest::editorShowsStoredAmounts()
{
    QFETCH(double, amount);
    QFETCH(QString, shown);
    await(db().addRecurringOperation(recurring(OperationKind::Expense, amount, 5)));
    auto* editor = openEditor(new AddRecurringOperationPage(await(db().getRecurringOperations()).first()));
    QCOMPARE(editor->title(), QStringLiteral("Редактировать шаблон"));
    QCOMPARE(editor->findChild<QLineEdit*>(QStringLiteral("amountEdit"))->text(), shown);
    QCOMPARE(editor->findChild<QSlider*>(QStringLiteral("daySlider"))->value(), 5);
}

void ForecastPageTest::savingStoresTheFormAndReloads()
{
    ForecastPage* page = openSection();
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("addRecurringButton")), Qt::LeftButton);
    auto* editor = qobject_cast<AddRecurringOperationPage*>(m_window->pageStack()->currentWidget());
    QTRY_VERIFY(editor->saveButton() && editor->saveButton()->isVisible());
    QLineEdit* amount = editor->findChild<QLineEdit*>(QStringLiteral("amountEdit"));
    amount->setText(QStringLiteral("0"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("amountMessage"))->text(),
             QStringLiteral("Введите положительную сумму"));
    amount->setText(QStringLiteral("0,5"));
    editor->findChild<QLineEdit*>(QStringLiteral("descriptionEdit"))->setText(QStringLiteral("   "));
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("kindIncomeButton")), Qt::LeftButton);
    QSlider* day = editor->findChild<QSlider*>(QStringLiteral("daySlider"));
    day->setFocus();
    QTest::keyClick(day, Qt::Key_Home);
    QTest::keyClick(day, Qt::Key_Right);
    QTest::mouseClick(editor->findChild<Switch*>(QStringLiteral("activeSwitch")), Qt::LeftButton);
    QTest::keyClick(amount, Qt::Key_Return); // Enter saves
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    QCOMPARE(notice(), QStringLiteral("Шаблон сохранён"));
    const QList<RecurringOperation> list = await(db().getRecurringOperations());
    QCOMPARE(list.size(), 1);
    QCOMPARE(stored(list.first().id), QStringLiteral("INCOME|0.5|NULL|2|0|1|NULL"));
    QTRY_VERIFY(page->findChild<RecurringOperationCard*>());
    QCOMPARE(page->findChild<RecurringOperationCard*>()->titleLabel()->text(), QStringLiteral("Услуги"));
}

void ForecastPageTest::editCanBeUndone()
{
    const qint64 id =
        await(db().addRecurringOperation(recurring(OperationKind::Expense, 500, 20, "Аренда", true, "USD")));
    const QString before = stored(id);
    ForecastPage* page = openSection();
    page->_openEditRecurring(await(db().getRecurringOperations()).first());
    auto* editor = qobject_cast<AddRecurringOperationPage*>(m_window->pageStack()->currentWidget());
    QTRY_VERIFY(editor->saveButton() && editor->saveButton()->isEnabled());
    editor->findChild<QLineEdit*>(QStringLiteral("amountEdit"))->setText(QStringLiteral("650"));
    editor->findChild<QLineEdit*>(QStringLiteral("descriptionEdit"))->setText(QStringLiteral("Аренда офиса"));
    QTest::mouseClick(editor->findChild<Switch*>(QStringLiteral("activeSwitch")), Qt::LeftButton);
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    QCOMPARE(stored(id), QStringLiteral("EXPENSE|650.0|Аренда офиса|20|0|1|USD"));

    QCOMPARE(notice(), QStringLiteral("Шаблон сохранён"));
    auto* undo = NoticeHost::of(m_window.get())->currentNotice()->findChild<QPushButton*>("noticeAction");
    QVERIFY(undo);
    QCOMPARE(undo->text(), QStringLiteral("Отменить"));
    QTest::mouseClick(undo, Qt::LeftButton);
    QTRY_COMPARE(stored(id), before);
    QTRY_COMPARE(page->findChild<RecurringOperationCard*>()->titleLabel()->text(), QStringLiteral("Аренда"));
}

void ForecastPageTest::switchedOffProjectIsKept()
{
    const qint64 project = await(db().addProject({QStringLiteral("Старый"), QString(), true}));
    NewRecurringOperationData data = recurring(OperationKind::Expense, 300, 10, QStringLiteral("Хостинг"));
    data.projectId = project;
    const qint64 id = await(db().addRecurringOperation(data));
    await(db().deleteProject(project)); // switched off
    auto* editor = openEditor(new AddRecurringOperationPage(await(db().getRecurringOperations()).first()));
    QComboBox* projects = editor->findChild<QComboBox*>(QStringLiteral("projectCombo"));
    QCOMPARE(projects->currentText(), QStringLiteral("Старый (отключено)"));
    editor->findChild<QLineEdit*>(QStringLiteral("amountEdit"))->setText(QStringLiteral("350"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    QCOMPARE(stored(id), QStringLiteral("EXPENSE|350.0|Хостинг|10|1|%1|NULL").arg(project));
}

void ForecastPageTest::failingSaveKeepsTheEditor()
{
    auto* editor = openEditor(new AddRecurringOperationPage);
    editor->findChild<QLineEdit*>(QStringLiteral("amountEdit"))->setText(QStringLiteral("700"));
    editor->findChild<QLineEdit*>(QStringLiteral("descriptionEdit"))->setText(QStringLiteral("Связь"));
    exec("CREATE TRIGGER refuse BEFORE INSERT ON recurring_operations BEGIN SELECT RAISE(ABORT, 'диск переполнен'); "
         "END");
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QCOMPARE(notice(), QStringLiteral("Не удалось сохранить шаблон: диск переполнен"));
    QCOMPARE(m_window->pageStack()->openPageCount(), 1);
    QCOMPARE(editor->findChild<QLineEdit*>(QStringLiteral("descriptionEdit"))->text(), QStringLiteral("Связь"));
    QTRY_VERIFY(editor->saveButton()->isEnabled());
}

void ForecastPageTest::deleteAsksThenSaysSo()
{
    await(db().addRecurringOperation(recurring(OperationKind::Expense, 500, 20, QStringLiteral("Аренда"))));
    ForecastPage* page = openSection();
    auto* card = page->findChild<RecurringOperationCard*>();
    ConfirmDialog::setNextAnswerForTesting(false);
    page->_deleteRecurring(await(db().getRecurringOperations()).first());
    QTest::qWait(50);
    QCOMPARE(await(db().getRecurringOperations()).size(), 1);
    QVERIFY(page->findChild<RecurringOperationCard*>() == card);

    ConfirmDialog::setNextAnswerForTesting(true);
    page->_deleteRecurring(await(db().getRecurringOperations()).first());
    QCOMPARE(notice(), QStringLiteral("Шаблон удалён"));
    QTRY_VERIFY(!page->findChild<RecurringOperationCard*>());
    QVERIFY(await(db().getRecurringOperations()).isEmpty());
}

void ForecastPageTest::failingDeleteSaysWhy()
{
    await(db().addRecurringOperation(recurring(OperationKind::Expense, 500, 20, QStringLiteral("Аренда"))));
    ForecastPage* page = openSection();
    exec("CREATE TRIGGER refuse BEFORE DELETE ON recurring_operations BEGIN SELECT RAISE(ABORT, 'база занята'); END");
    ConfirmDialog::setNextAnswerForTesting(true);
    page->_deleteRecurring(await(db().getRecurringOperations()).first());
    QCOMPARE(notice(), QStringLiteral("Не удалось удалить шаблон: база занята"));
    QVERIFY(page->findChild<RecurringOperationCard*>());
}

void ForecastPageTest::failingLoadShowsTheErrorCard()
{
    exec("INSERT INTO operations (id, operation_type, amount, operation_date, project_id, category_id) "
         "VALUES (90, 'INCOME', 'abc', '2025-03-01', 1, 1)");
    ForecastPage* page = openSection();
    QVERIFY(page->findChild<QWidget*>(QStringLiteral("errorCard")));
    QVERIFY(!page->findChild<ForecastHero*>());
    exec("UPDATE operations SET amount = 10 WHERE id = 90");
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("retryButton")), Qt::LeftButton);
    QTRY_VERIFY(page->findChild<ForecastHero*>());
    QCOMPARE(page->findChild<ForecastHero*>()->projectedText(), QStringLiteral("10,00 ₽"));
}

BREVINK_TEST_MAIN(ForecastPageTest, QApplication)
#include "tst_forecast_page.moc"
