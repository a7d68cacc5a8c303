#include "AppWindow.h"
#include "Await.h"
#include "TestMain.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "pages/dashboard/AnalyticsLineChart.h"
#include "pages/dashboard/AnalyticsPieChart.h"
#include "pages/dashboard/BalanceHero.h"
#include "pages/dashboard/DashboardAnalyticsSection.h"
#include "pages/dashboard/DashboardPage.h"
#include "pages/dashboard/DashboardTaxLimitWarning.h"
#include "pages/dashboard/ExamplesCard.h"
#include "pages/dashboard/GettingStartedCard.h"
#include "pages/dashboard/LinePlot.h"
#include "pages/dashboard/RegimeQuestionCard.h"
#include "pages/dashboard/RingView.h"
#include "pages/dashboard/TabButton.h"
#include "pages/operations/AddOperationPage.h"
#include "shell/AppShell.h"
#include "widgets/ClampedLabel.h"
#include "widgets/Notice.h"
#include "widgets/NoticeHost.h"
#include "widgets/OperationCard.h"
#include "widgets/PageStack.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QtMath>
#include <memory>

class DashboardPageTest : public QObject
{
    Q_OBJECT

public:
    explicit DashboardPageTest(TestHome& home) : m_home(home) {}

private:
    TestHome& m_home;
    std::unique_ptr<BrevinkApp> m_window;

    void exec(const QString& sql) { m_home.execSql(sql); }

    DashboardPage* page() { return qobject_cast<DashboardPage*>(m_window->shell()->currentPage()); }

    // Presses "Обновить" and waits until the new result has replaced what was shown.
    void refresh()
    {
        QPointer<QWidget> shown = page()->bodyChildren().value(0);
        QTest::mouseClick(page()->findChild<QToolButton*>(QStringLiteral("refreshButton")), Qt::LeftButton);
        QTRY_VERIFY(!shown);
        QTRY_VERIFY(page()->findChild<BalanceHero*>() || page()->findChild<QWidget*>(QStringLiteral("errorCard")));
    }

    void addOperation(const char* kind, double amount, const QString& date, const QString& description = {})
    {
        exec(QStringLiteral("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id, "
                            "description) VALUES ('%1', %2, '%3', 1, %4, '%5')")
                 .arg(QLatin1String(kind))
                 .arg(amount)
                 .arg(date)
                 .arg(QLatin1String(kind) == QLatin1String("INCOME") ? 1 : 2)
                 .arg(description));
    }

    static QStringList labelTexts(QWidget* root)
    {
        QStringList texts;
        for (QLabel* label : root->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }

    // A pointer move as the window system delivers it.
    static void movePointer(QWidget* widget, QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    static QList<CategoryShare> shares(const QList<double>& percents)
    {
        static const QStringList palette{"#FF6B6B", "#4ECDC4", "#45B6FE", "#FFD166"};
        QList<CategoryShare> list;
        for (int i = 0; i < percents.size(); ++i)
            list.append({QStringLiteral("Категория %1").arg(i + 1), percents[i] * 10, percents[i],
                         palette[i % palette.size()]});
        return list;
    }

private Q_SLOTS:
    void init()
    {
        TestHome::reset();
        Clock::setNowForTesting(QDateTime(QDate(2025, 6, 15), QTime(12, 0)));
        m_window = openAppWindow();
        QTRY_VERIFY(page() && page()->findChild<BalanceHero*>());
        exec("DELETE FROM operations");
        exec("DELETE FROM recurring_operations");
    }

    void cleanup() { m_window.reset(); }

    void emptyLedgerShowsTheStart();
    void examplesCardRemovesTheSeedRows();
    void keptExamplesAreNotOfferedAgain();
    void regimeQuestionIsAskedOnce();
    void incomeFromTheStartCardReloads();
    void showsTheThreeLatestWithoutActions();
    void limitWarning_data();
    void limitWarning();
    void failingLoadShowsTheErrorCardAndRetryRecovers();
    void tabsSwitchTheChart();
    void pieSwitchesToIncomes();
    void pieEmptyAndLabels();
    void pieHoverHighlightsSectionAndLegend();
    void lineChartRangeAndMonths();
    void everyTabStopShowsItsFocus();
};

void DashboardPageTest::emptyLedgerShowsTheStart()
{
    exec("DELETE FROM accounts");
    refresh();
    const QList<QWidget*> children = page()->bodyChildren();
    QVERIFY(qobject_cast<RegimeQuestionCard*>(children.value(0))); // a new file asks for the regime first
    QVERIFY(qobject_cast<GettingStartedCard*>(children.value(1)));
    QVERIFY(qobject_cast<BalanceHero*>(children.value(2))); // under the start card
    QCOMPARE(page()->findChild<BalanceHero*>()->balanceText(), QStringLiteral("0,00 ₽"));
    QVERIFY(!page()->findChild<QWidget*>(QStringLiteral("accountsSummary"))->isVisible());
    QVERIFY(labelTexts(page()).contains(QStringLiteral("Операций пока нет")));
    QVERIFY(!page()->findChild<OperationCard*>());
    QVERIFY(!page()->findChild<DashboardTaxLimitWarning*>());
}

// A window on a new file, its examples as seeded.
static std::unique_ptr<BrevinkApp> freshWindow()
{
    TestHome::reset();
    return openAppWindow();
}

void DashboardPageTest::examplesCardRemovesTheSeedRows()
{
    m_window.reset();
    m_window = freshWindow();
    QTRY_VERIFY(page() && page()->findChild<ExamplesCard*>());
    QList<QWidget*> children = page()->bodyChildren();
    QVERIFY(qobject_cast<ExamplesCard*>(children.value(0))); // above the balance
    QVERIFY(qobject_cast<RegimeQuestionCard*>(children.value(1)));
    QVERIFY(qobject_cast<BalanceHero*>(children.value(2)));
    QCOMPARE(page()->findChild<BalanceHero*>()->balanceText(), QStringLiteral("38\u00A0510,00 ₽"));
    QVERIFY(labelTexts(page()).contains(QStringLiteral("Они учитываются в налогах и балансе.")));

    QCOMPARE(page()->findChild<QPushButton*>(QStringLiteral("removeExamplesButton"))->text(),
             QStringLiteral("Удалить примеры"));
    QCOMPARE(page()->findChild<QPushButton*>(QStringLiteral("keepExamplesButton"))->text(), QStringLiteral("Оставить"));
    QTest::mouseClick(page()->findChild<QPushButton*>(QStringLiteral("removeExamplesButton")), Qt::LeftButton);
    QTRY_VERIFY(!page()->findChild<ExamplesCard*>());
    children = page()->bodyChildren();
    QVERIFY(qobject_cast<GettingStartedCard*>(children.value(1))); // as for an empty ledger
    QCOMPARE(page()->findChild<BalanceHero*>()->balanceText(), QStringLiteral("0,00 ₽"));
    QVERIFY(await(AppDatabase::instance().getOperations()).isEmpty());
    QVERIFY(await(AppDatabase::instance().getRecurringOperations()).isEmpty());

    Notice* notice = NoticeHost::of(page())->currentNotice();
    QVERIFY(notice);
    QCOMPARE(notice->text(), QStringLiteral("Примеры удалены"));
    QTest::mouseClick(notice->findChild<QPushButton*>(QStringLiteral("noticeAction")), Qt::LeftButton);
    QTRY_VERIFY(page()->findChild<ExamplesCard*>());
    QTRY_COMPARE(page()->findChild<BalanceHero*>()->balanceText(), QStringLiteral("38\u00A0510,00 ₽"));
    QCOMPARE(await(AppDatabase::instance().getOperations()).size(), 2);
    QCOMPARE(await(AppDatabase::instance().getRecurringOperations()).size(), 1);
}

void DashboardPageTest::regimeQuestionIsAskedOnce()
{
    AppDatabase& db = AppDatabase::instance();
    // "Позже": nothing chosen, not asked again.
    QTRY_VERIFY(page()->findChild<RegimeQuestionCard*>());
    QCOMPARE(labelTexts(page()).count(QStringLiteral("Какой у вас налоговый режим?")), 1);
    QTest::mouseClick(page()->findChild<QPushButton*>(QStringLiteral("regimeLaterButton")), Qt::LeftButton);
    QTRY_VERIFY(!page()->findChild<RegimeQuestionCard*>());
    QCOMPARE(await(db.getTaxSettings(2025)).regime, TaxRegime::None);
    refresh();
    QVERIFY(!page()->findChild<RegimeQuestionCard*>());

    // A regime chosen is stored and said; a file that has a regime is not asked.
    exec("DELETE FROM app_settings WHERE key = 'regime_asked'");
    refresh();
    QTRY_VERIFY(page()->findChild<RegimeQuestionCard*>());
    QStringList offered;
    for (QPushButton* button : page()->findChild<RegimeQuestionCard*>()->findChildren<QPushButton*>())
        offered << button->text();
    QCOMPARE(offered, (QStringList{"НПД", "УСН 6%", "УСН 15%", "Без налога", "Позже"}));
    QTest::mouseClick(page()->findChild<QPushButton*>(QStringLiteral("regime_usn_6")), Qt::LeftButton);
    QTRY_VERIFY(!page()->findChild<RegimeQuestionCard*>());
    QCOMPARE(await(db.getTaxSettings(2025)).regime, TaxRegime::Usn6);
    QTRY_VERIFY(NoticeHost::of(page())->currentNotice());
    QCOMPARE(NoticeHost::of(page())->currentNotice()->text(), QStringLiteral("Налоговый режим: УСН 6%"));
    exec("DELETE FROM app_settings WHERE key = 'regime_asked'");
    refresh();
    QVERIFY(!page()->findChild<RegimeQuestionCard*>());
}

void DashboardPageTest::keptExamplesAreNotOfferedAgain()
{
    m_window.reset();
    m_window = freshWindow();
    QTRY_VERIFY(page() && page()->findChild<ExamplesCard*>());
    QTest::mouseClick(page()->findChild<QPushButton*>(QStringLiteral("keepExamplesButton")), Qt::LeftButton);
    QTRY_VERIFY(!page()->findChild<ExamplesCard*>());
    QCOMPARE(await(AppDatabase::instance().getOperations()).size(), 2); // nothing removed
    m_window.reset();
    m_window = openAppWindow(); // the choice outlives the window
    QTRY_VERIFY(page() && page()->findChild<BalanceHero*>());
    QVERIFY(!page()->findChild<ExamplesCard*>());
}

void DashboardPageTest::incomeFromTheStartCardReloads()
{
    refresh();
    QCOMPARE(page()->findChild<QPushButton*>(QStringLiteral("startIncomeButton"))->text(), QStringLiteral("Доход"));
    QCOMPARE(page()->findChild<QPushButton*>(QStringLiteral("startExpenseButton"))->text(), QStringLiteral("Расход"));
    QTest::mouseClick(page()->findChild<QPushButton*>(QStringLiteral("startIncomeButton")), Qt::LeftButton);
    auto* editor = qobject_cast<AddOperationPage*>(m_window->pageStack()->currentWidget());
    QVERIFY(editor);
    QTRY_VERIFY(editor->saveButton() && editor->saveButton()->isVisible());
    QVERIFY(editor->findChild<QPushButton*>(QStringLiteral("kindIncomeButton"))->isChecked());
    // The only income category is chosen already.
    QComboBox* categories = editor->findChild<QComboBox*>(QStringLiteral("categoryCombo"));
    QCOMPARE(categories->currentText(), QStringLiteral("Услуги"));
    editor->findChild<QLineEdit*>(QStringLiteral("amountEdit"))->setText(QStringLiteral("1500"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(m_window->pageStack()->openPageCount(), 0);
    QTRY_VERIFY(!page()->findChild<GettingStartedCard*>());
    QTRY_COMPARE(page()->findChild<BalanceHero*>()->balanceText(), QStringLiteral("1\u00A0500,00 ₽"));
    QCOMPARE(page()->findChildren<OperationCard*>().size(), 1);
}

void DashboardPageTest::showsTheThreeLatestWithoutActions()
{
    for (int day = 1; day <= 5; ++day)
        addOperation("EXPENSE", 100 * day, QStringLiteral("2025-06-0%1").arg(day),
                     QStringLiteral("Покупка %1").arg(day));
    refresh();
    QVERIFY(!page()->findChild<GettingStartedCard*>());
    QList<QString> titles;
    for (OperationCard* card : page()->findChildren<OperationCard*>())
        titles << card->operation().description.value_or(QString());
    QCOMPARE(titles, (QList<QString>{"Покупка 5", "Покупка 4", "Покупка 3"}));
    // A deficit reads as one.
    QCOMPARE(page()->findChild<BalanceHero*>()->balanceText(), QStringLiteral("\u22121\u00A0500,00 ₽"));
    QCOMPARE(page()->findChild<QLabel*>(QStringLiteral("forecastProjected"))->text(),
             QStringLiteral("\u22121\u00A0500,00 ₽"));
    QCOMPARE(page()->findChild<QLabel*>(QStringLiteral("forecastRepeats"))->text(),
             QStringLiteral(
                 "Шаблоны до конца месяца: доходы +0,00 ₽, расходы −0,00 ₽"));
}

void DashboardPageTest::limitWarning_data()
{
    QTest::addColumn<int>("regime");
    QTest::addColumn<double>("income");
    QTest::addColumn<double>("limit");
    QTest::addColumn<QString>("title"); // empty: no card
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("advice"); // under УСН
    // From 2025 the right to УСН is lost from the 1st of the month the limit was passed in (НК РФ
    // ст. 346.13 п. 4); passed, the card says from when.
    const QString rule =
        QStringLiteral("При превышении лимита право на УСН утрачивается с 1-го числа месяца, в котором он превышен.");
    QTest::newRow("79.9 %") << int(TaxRegime::Npd) << 799.0 << 1000.0 << QString() << QString() << QString();
    QTest::newRow("80 % НПД") << int(TaxRegime::Npd) << 800.0 << 1000.0 << "Внимание: лимит НПД близок к исчерпанию"
                              << QStringLiteral("80,0\u00A0%") << QString();
    QTest::newRow("95 % НПД") << int(TaxRegime::Npd) << 950.0 << 1000.0 << "Лимит НПД практически исчерпан!"
                              << QStringLiteral("95,0\u00A0%") << QString();
    QTest::newRow("83.4 % УСН 6") << int(TaxRegime::Usn6) << 834.0 << 1000.0
                                  << "Внимание: лимит УСН близок к исчерпанию" << QStringLiteral("83,4\u00A0%") << rule;
    QTest::newRow("over УСН 15") << int(TaxRegime::Usn15) << 1200.0 << 1000.0 << "Лимит УСН превышен"
                                 << QStringLiteral("120,0\u00A0%")
                                 << QStringLiteral("Право на УСН утрачено с 01.03.2025: доходы с этого дня облагаются "
                                                   "по общей системе (НДФЛ и НДС).");
    // Past the НПД limit the card names the day the right was lost (422-ФЗ ст. 4 ч. 2 п. 8).
    QTest::newRow("over НПД") << int(TaxRegime::Npd) << 1200.0 << 1000.0 << "Лимит НПД превышен"
                              << QStringLiteral("120,0\u00A0%")
                              << QStringLiteral("Право на НПД утрачено 01.03.2025: доход сверх лимита облагается "
                                                "НДФЛ, а у ИП — по режиму, на который он перейдёт в течение 20 дней.");
    QTest::newRow("no regime") << int(TaxRegime::None) << 5e9 << 1000.0 << QString() << QString() << QString();
}

void DashboardPageTest::limitWarning()
{
    QFETCH(int, regime);
    QFETCH(double, income);
    QFETCH(double, limit);
    QFETCH(QString, title);
    QFETCH(QString, percent);
    TaxSettings settings;
    settings.year = Clock::now().date().year(); // the home page warns of this year's limit
    settings.regime = TaxRegime(regime);
    settings.npdLimit = limit;
    settings.usnLimit = limit;
    await(AppDatabase::instance().saveTaxSettings(settings));
    addOperation("INCOME", income, QStringLiteral("2025-03-01"));
    addOperation("INCOME", 1e6, QStringLiteral("2024-03-01")); // another year counts for nothing
    refresh();
    auto* card = page()->findChild<DashboardTaxLimitWarning*>();
    QCOMPARE(card != nullptr, !title.isEmpty());
    if (!card)
        return;
    const QStringList texts = labelTexts(card);
    QVERIFY2(texts.contains(title), qPrintable(texts.join('|')));
    QVERIFY(texts.contains(percent));
    QFETCH(QString, advice);
    if (!advice.isEmpty())
        QVERIFY2(texts.contains(advice), qPrintable(texts.join('|')));
    const bool usn = TaxRegime(regime) == TaxRegime::Usn6 || TaxRegime(regime) == TaxRegime::Usn15;
    QCOMPARE(texts.join('|').contains(QStringLiteral("УСН утрач")), usn);
    QVERIFY(texts.contains(
        QStringLiteral("Вы использовали %1 из годового лимита 1\u00A0000,00 ₽.")
            .arg(QLocale(QLocale::Russian).toString(income, 'f', 2) + QStringLiteral(" ₽"))));
    // Under the balance panel, above the totals.
    const QList<QWidget*> children = page()->bodyChildren();
    QCOMPARE(children.indexOf(card), children.indexOf(page()->findChild<BalanceHero*>()) + 1);
}

void DashboardPageTest::failingLoadShowsTheErrorCardAndRetryRecovers()
{
    addOperation("INCOME", 100, QStringLiteral("2025-06-01"));
    exec("INSERT INTO operations (id, operation_type, amount, operation_date, project_id, category_id) "
         "VALUES (90, 'INCOME', 'abc', '2025-05-01', 1, 1)");
    refresh();
    QVERIFY(page()->findChild<QWidget*>(QStringLiteral("errorCard")));
    QVERIFY(labelTexts(page()).contains(QStringLiteral("Не удалось загрузить главную")));
    QCOMPARE(page()->findChild<ClampedLabel*>(QStringLiteral("errorMessage"))->text(),
             QStringLiteral("Некорректные данные в базе: операция №90, поле amount"));
    QVERIFY(!page()->findChild<BalanceHero*>());

    exec("UPDATE operations SET amount = 900 WHERE id = 90");
    QTest::mouseClick(page()->findChild<QPushButton*>(QStringLiteral("retryButton")), Qt::LeftButton);
    QTRY_VERIFY(page()->findChild<BalanceHero*>());
    QVERIFY(!page()->findChild<QWidget*>(QStringLiteral("errorCard")));
    QCOMPARE(page()->findChild<BalanceHero*>()->balanceText(), QStringLiteral("1\u00A0000,00 ₽"));
}

void DashboardPageTest::tabsSwitchTheChart()
{
    addOperation("EXPENSE", 300, QStringLiteral("2025-06-02"));
    refresh();
    auto* section = page()->findChild<DashboardAnalyticsSection*>();
    QVERIFY(qobject_cast<AnalyticsPieChart*>(section->chart()));
    auto* dynamics = section->findChild<TabButton*>(QStringLiteral("dynamicsTab"));
    QTest::mouseClick(dynamics, Qt::LeftButton);
    QCOMPARE(section->tab(), 1);
    QVERIFY(dynamics->isSelected());
    QVERIFY(!section->findChild<TabButton*>(QStringLiteral("categoriesTab"))->isSelected());
    QVERIFY(qobject_cast<AnalyticsLineChart*>(section->chart()));
    QTest::mouseClick(dynamics, Qt::LeftButton); // pressing the selected tab keeps it
    QVERIFY(dynamics->isSelected());
    QTest::mouseClick(section->findChild<TabButton*>(QStringLiteral("categoriesTab")), Qt::LeftButton);
    QVERIFY(qobject_cast<AnalyticsPieChart*>(section->chart()));
}

void DashboardPageTest::pieSwitchesToIncomes()
{
    addOperation("EXPENSE", 300, QStringLiteral("2025-06-02"));
    addOperation("INCOME", 1200, QStringLiteral("2025-06-03"));
    refresh();
    auto* section = page()->findChild<DashboardAnalyticsSection*>();
    const auto centre = [section] {
        return section->chart()->findChild<QLabel*>(QStringLiteral("pieCaption"))->text() + QLatin1Char(' ') +
               section->chart()->findChild<QLabel*>(QStringLiteral("pieTotal"))->text();
    };
    QCOMPARE(centre(), QStringLiteral("Расходы 300,00 ₽"));
    QTest::mouseClick(section->findChild<TabButton*>(QStringLiteral("incomesTab")), Qt::LeftButton);
    QVERIFY(section->showsIncomes());
    QCOMPARE(centre(), QStringLiteral("Доходы 1\u00A0200,00 ₽"));
    // The switch belongs to the categories: the six months' chart hides it.
    auto* kinds = section->findChild<QWidget*>(QStringLiteral("shareKindTabs"));
    QVERIFY(kinds->isVisibleTo(section));
    QTest::mouseClick(section->findChild<TabButton*>(QStringLiteral("dynamicsTab")), Qt::LeftButton);
    QVERIFY(!kinds->isVisibleTo(section));
    QTest::mouseClick(section->findChild<TabButton*>(QStringLiteral("categoriesTab")), Qt::LeftButton);
    QCOMPARE(centre(), QStringLiteral("Доходы 1\u00A0200,00 ₽")); // as the user left it
}

void DashboardPageTest::pieEmptyAndLabels()
{
    // Only income this month: nothing to draw among the expenses.
    addOperation("INCOME", 300, QStringLiteral("2025-06-02"));
    refresh();
    auto* empty = page()->findChild<AnalyticsPieChart*>()->findChild<QLabel*>(QStringLiteral("chartEmpty"));
    QVERIFY(empty);
    QTRY_VERIFY(empty->isVisible());
    QCOMPARE(empty->text(), QStringLiteral("Нет данных для построения диаграммы"));
    AnalyticsLineChart noVolumes({}, QStringLiteral("₽"));
    QCOMPARE(noVolumes.findChild<QLabel*>(QStringLiteral("chartEmpty"))->text(),
             QStringLiteral("Недостаточно данных для графика динамики"));

    // The shares are written in the legend, never on the thin ring, where they met its edge.
    AnalyticsPieChart pie(shares({67, 12.6, 8.4, 8, 3.6, 0.4}), QStringLiteral("₽"), QStringLiteral("Расходы"));
    QStringList legend;
    for (QLabel* share : pie.findChildren<QLabel*>(QStringLiteral("pieLegendShare")))
        legend << share->text();
    QCOMPARE(legend, (QStringList{"67\u00A0%", "13\u00A0%", "8\u00A0%", "8\u00A0%", "4\u00A0%", "<1\u00A0%"}));
    QCOMPARE(pie.findChild<QLabel*>(QStringLiteral("pieTotal"))->text(), QStringLiteral("1\u00A0000,00 ₽"));
    QCOMPARE(pie.ringView()->color(1), QColor(0x4E, 0xCD, 0xC4));
    QCOMPARE(AnalyticsPieChart::_colorFromHex("#FF6B6B").rgba(), 0xFFFF6B6Bu);
}

void DashboardPageTest::pieHoverHighlightsSectionAndLegend()
{
    AnalyticsPieChart pie(shares({50, 30, 20}), QStringLiteral("₽"), QStringLiteral("Расходы"));
    pie.resize(560, 240);
    pie.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pie));
    QWidget* viewport = pie.ringView();
    // The middle of the ring at the middle of the second section (from 180° to 288°, clockwise
    // from the top).
    const QPointF centre = viewport->rect().center();
    const qreal angle = qDegreesToRadians(234.0);
    const qreal radius = AnalyticsPieChart::holeRadius + AnalyticsPieChart::thickness / 2;
    const QPoint over = (centre + QPointF(radius * std::sin(angle), -radius * std::cos(angle))).toPoint();
    movePointer(viewport, over);
    QTRY_COMPARE(pie.touchedIndex(), 1);
    const QList<QLabel*> rows = pie.findChildren<QLabel*>(QStringLiteral("pieLegendLabel"));
    QCOMPARE(rows[1]->property("highlighted").toBool(), true);
    QCOMPARE(rows[0]->property("highlighted").toBool(), false);
    QVERIFY(pie.ringView()->outerRadius(1) > pie.ringView()->outerRadius(0)); // drawn thicker

    movePointer(viewport, QPoint(2, 2)); // off the ring
    QTRY_COMPARE(pie.touchedIndex(), -1);
    QCOMPARE(rows[1]->property("highlighted").toBool(), false);
}

void DashboardPageTest::lineChartRangeAndMonths()
{
    Clock::setNowForTesting(QDateTime(QDate(2025, 1, 10), QTime(9, 0)));
    refresh();
    QTest::mouseClick(page()->findChild<TabButton*>(QStringLiteral("dynamicsTab")), Qt::LeftButton);
    LinePlot* flat = page()->findChild<AnalyticsLineChart*>()->plot();
    QCOMPARE(flat->monthLabels(), (QStringList{"Авг", "Сен", "Окт", "Ноя", "Дек", "Янв"}));
    QCOMPARE(flat->top(), 100.0);

    addOperation("INCOME", 1000, QStringLiteral("2024-09-03"));
    addOperation("EXPENSE", 2000, QStringLiteral("2025-01-05"));
    refresh();
    QTest::mouseClick(page()->findChild<TabButton*>(QStringLiteral("dynamicsTab")), Qt::LeftButton);
    auto* chart = page()->findChild<AnalyticsLineChart*>();
    LinePlot* plot = chart->plot();
    QCOMPARE(plot->top(), 2400.0); // 2 000 × 1.15 in four round steps of 600
    QCOMPARE(LinePlot::rangeTop({{QStringLiteral("Янв"), 0, 0}}), 100.0);
    plot->resize(600, 300);
    // The expense of January at the top's 2 000 / 2 400, above September's income of 1 000.
    QVERIFY(plot->position(false, 5).y() < plot->position(true, 1).y());
    QVERIFY(plot->position(true, 1).x() < plot->position(false, 5).x());

    // The pointer on a point shows its month's amount.
    movePointer(plot, plot->position(true, 1).toPoint());
    QTRY_COMPARE(chart->hoverText(), QStringLiteral("Доходы, Сен: 1\u00A0000,00 ₽"));
    movePointer(plot, QPoint(2, 2));
    QTRY_COMPARE(chart->hoverText(), QString());
}

// The keyboard's place must be visible on each stop: a style rule of one button (the hero's
// outlined one) drew its border over the focus ring.
void DashboardPageTest::everyTabStopShowsItsFocus()
{
    m_window.reset();
    m_window = freshWindow();
    // Shown, not only made: a layout shows the widgets added to it on the next turn of the loop.
    QTRY_VERIFY(page() && page()->findChild<ExamplesCard*>() && page()->findChild<ExamplesCard*>()->isVisible() &&
                page()->findChild<OperationCard*>() && page()->findChild<OperationCard*>()->isVisible());
    m_window->resize(1280, 800);
    QApplication::setActiveWindow(m_window.get());
    QTRY_VERIFY(QApplication::activeWindow() == m_window.get());
    const auto look = [](QWidget* w) { return w->grab().toImage(); };
    // The stops in the order Tab takes them: the focus chain's widgets that take the focus from Tab.
    QList<QWidget*> stops;
    auto* refresh = page()->findChild<QToolButton*>(QStringLiteral("refreshButton"));
    for (QWidget* w = refresh; w && (w == refresh || !stops.contains(w)); w = w->nextInFocusChain()) {
        if (page()->isAncestorOf(w) && w->isVisibleTo(page()) && w->isEnabled() && !w->focusProxy() &&
            (w->focusPolicy() & Qt::TabFocus))
            stops << w;
        if (w->nextInFocusChain() == refresh)
            break;
    }
    QSet<QWidget*> seen;
    for (QWidget* stop : stops) {
        seen.insert(stop);
        stop->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(stop->hasFocus());
        const QImage focused = look(stop);
        stop->clearFocus();
        const QImage unfocused = look(stop);
        QVERIFY2(focused != unfocused, qPrintable(QStringLiteral("%1 \"%2\" shows no focus")
                                                      .arg(QLatin1String(stop->metaObject()->className()),
                                                           stop->objectName() + stop->property("text").toString())));
    }
    // "Обновить", the two of the examples, the five of the regime question, the two of the
    // balance, the two kinds and the two tabs of the chart, the legend.
    QCOMPARE(seen.size(), 15);
}

BREVINK_TEST_MAIN(DashboardPageTest, QApplication)
#include "tst_dashboard_page.moc"
