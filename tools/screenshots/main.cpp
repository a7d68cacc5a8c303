// Renders every section of the shell and the pages opened over them, in both themes and at a wide and a narrow size,
// into PNG files, from a freshly seeded database in a temporary HOME. Run it under the offscreen platform:
// QT_QPA_PLATFORM=offscreen brevink_screenshots <output folder> [name prefix…]
// With name prefixes ("taxes home"), only the pictures whose names start with one of them.

#include "Await.h"
#include "SampleSupplier.h"
#include "StatementFixture.h"
#include "TestHome.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "data/LocalSettings.h"
#include "data/SettingKeys.h"
#include "data/backups/BackupFiles.h"
#include "pages/accounts/AccountFormPage.h"
#include "pages/accounts/AccountsPage.h"
#include "pages/categories/CategoriesPage.h"
#include "pages/categories/CategoryFormPage.h"
#include "pages/clients/ClientFormPage.h"
#include "pages/clients/ClientsPage.h"
#include "pages/currencies/CurrencyFormPage.h"
#include "pages/forecast/AddRecurringOperationPage.h"
#include "pages/import/ImportPage.h"
#include "pages/import/ImportRulesPage.h"
#include "pages/invoices/ActFormPage.h"
#include "pages/invoices/InvoiceFormPage.h"
#include "pages/invoices/InvoicePaymentPage.h"
#include "pages/invoices/InvoicesPage.h"
#include "pages/operations/AddOperationPage.h"
#include "pages/operations/ExportDialog.h"
#include "pages/projects/ProjectFormPage.h"
#include "pages/projects/ProjectsPage.h"
#include "pages/settings/BackupPage.h"
#include "pages/settings/DiagnosticsPage.h"
#include "pages/settings/OwnDetailsPage.h"
#include "pages/settings/PinSettingsPage.h"
#include "pages/settings/ShortcutsPage.h"
#include "pages/settings/ThemeSettingsPage.h"
#include "pages/taxes/TaxPaymentMarkPage.h"
#include "pages/taxes/TaxSettingsPage.h"
#include "pages/taxes/UsnDeclarationPage.h"
#include "security/PinHash.h"
#include "shell/AppShell.h"
#include "shell/BrevinkApp.h"
#include "theme/AppStyle.h"
#include "widgets/DatePickerDialog.h"
#include "widgets/Notice.h"
#include "widgets/NoticeHost.h"
#include "widgets/Notices.h"
#include "widgets/PageStack.h"
#include "widgets/RowCard.h"

#include <algorithm>
#include <functional>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <cstdio>

namespace {

const char* const sectionNames[] = {"home", "operations", "forecast", "taxes", "currencies", "more"};

// The path of a file of Documents holding `bytes`.
QString documentWith(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir::home().filePath(QStringLiteral("Documents/") + name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// Pages that open over a section, each made anew for every picture.
struct OpenedPage
{
    const char* name;
    std::function<AppPage*()> create;
};

const QList<OpenedPage> openedPages{
    {"projects", [] { return new ProjectsPage; }},
    {"project-form", [] { return new ProjectFormPage(std::nullopt); }},
    {"categories", [] { return new CategoriesPage; }},
    {"category-form", [] { return new CategoryFormPage(std::nullopt); }},
    {"accounts", [] { return new AccountsPage; }},
    {"account-form", [] { return new AccountFormPage(std::nullopt); }},
    {"tax-settings", [] { return new TaxSettingsPage(Clock::now().date().year()); }},
    {"own-details", [] { return new OwnDetailsPage; }},
    {"clients", [] { return new ClientsPage; }},
    {"client-form", [] { return new ClientFormPage(std::nullopt); }},
    {"invoices", [] { return new InvoicesPage; }},
    {"invoice-new", [] { return new InvoiceFormPage(std::nullopt); }},
    {"invoice-edit", [] { return new InvoiceFormPage(await(AppDatabase::instance().getInvoices()).last()); }},
    {"invoice-payment", [] { return new InvoicePaymentPage(await(AppDatabase::instance().getInvoices()).last()); }},
    {"act-form", [] { return new ActFormPage(await(AppDatabase::instance().getInvoices()).last()); }},
    {"operation-new", [] { return new AddOperationPage; }},
    {"operation-income", [] { return new AddOperationPage(std::nullopt, OperationKind::Income); }},
    {"operation-edit", [] { return new AddOperationPage(await(AppDatabase::instance().getOperations()).first()); }},
    {"theme-settings", [] { return new ThemeSettingsPage([](ThemeMode) {}); }},
    {"diagnostics", [] { return new DiagnosticsPage; }},
    {"backups-empty",
     [] {
         QDir(BackupFiles::folder()).removeRecursively();
         return new BackupPage;
     }},
    {"backups",
     [] {
         await(AppDatabase::instance().createDatabaseBackup());
         return new BackupPage;
     }},
    {"pin-settings", [] { return new PinSettingsPage; }},
    {"shortcuts", [] { return new ShortcutsPage; }},
    {"import",
     [] { return new ImportPage(documentWith(QStringLiteral("statement-march.txt"), statementFixture(30))); }},
    {"import-csv-columns",
     [] { return new ImportPage(documentWith(QStringLiteral("card-march.csv"), cardExportFixture(30))); }},
    {"import-rules",
     [] {
         AppDatabase& db = AppDatabase::instance();
         const qint64 project = await(db.getProjects()).first().id;
         const qint64 income = await(db.getCategories(OperationKind::Income)).first().id;
         const qint64 expense = await(db.getCategories(OperationKind::Expense)).first().id;
         await(db.setSetting(SettingKeys::importRules,
                             ImportRule::toJson({{QStringLiteral("ООО \"Ромашка\""), project, income, QString()},
                                                 {QStringLiteral("Хостинг-Центр"), project, expense, QString()},
                                                 {QStringLiteral("Яндекс Такси"), project, expense, QString()}})));
         return new ImportRulesPage;
     }},
    {"recurring-new", [] { return new AddRecurringOperationPage; }},
    {"recurring-edit",
     [] { return new AddRecurringOperationPage(await(AppDatabase::instance().getRecurringOperations()).first()); }},
    {"currency-form",
     [] {
         return new CurrencyFormPage(
             Currency{2, QStringLiteral("USD"), QStringLiteral("Доллар США"), QStringLiteral("$"), 90.0, true});
     }},
};
const QSize sizes[] = {{1280, 800}, {600, 900}};

QStringList wantedPrefixes;

bool wanted(const char* name)
{
    const QString text = QLatin1String(name);
    return wantedPrefixes.isEmpty() || std::any_of(wantedPrefixes.cbegin(), wantedPrefixes.cend(),
                                                   [&](const QString& prefix) { return text.startsWith(prefix); });
}

// Lets loads finish and animations settle before a picture is taken.
void settle()
{
    QTest::qWait(400);
}

// Where a pop-up opens, in global coordinates. The offscreen screen is smaller than the
// pictures, so the platform moves a pop-up away from its anchor to keep it on that screen; the
// pictures draw it where a real screen shows it.
const char* const anchorProperty = "shotAnchor";

void anchorPopup(QWidget* popup, QPoint globalAnchor)
{
    popup->setProperty(anchorProperty, globalAnchor);
}

// The window with its open pop-ups (a menu, a drop-down list) drawn where they open.
QPixmap grabWithPopups(QWidget& window)
{
    QPixmap shot = window.grab();
    QPainter painter(&shot);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = top->windowType();
        const bool over = type == Qt::Popup || type == Qt::Dialog || type == Qt::Sheet;
        if (top == &window || !top->isVisible() || !over)
            continue;
        const QVariant anchor = top->property(anchorProperty);
        const QPoint at = anchor.isValid() ? anchor.toPoint() : top->geometry().topLeft();
        painter.drawPixmap(at - window.geometry().topLeft(), top->grab());
    }
    return shot;
}

// "<what>-<theme>-<width>x<height>".
QString shotName(const char* what, const QString& theme, QSize size)
{
    return QStringLiteral("%1-%2-%3x%4").arg(QLatin1String(what), theme).arg(size.width()).arg(size.height());
}

bool save(QWidget& window, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (!grabWithPopups(window).save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Moments with something open over a page, each staged on a fresh page and undone after.
struct Moment
{
    const char* name;
    std::function<void(BrevinkApp&)> stage;
    std::function<void(BrevinkApp&)> undo;
};

void closePopups()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// The home page with the NPD limit set so that this year's income uses `percent` of it.
void showHomeWithLimitUse(BrevinkApp& window, double percent)
{
    const int thisYear = Clock::now().date().year();
    const TaxReport year = await(AppDatabase::instance().getTaxReport(thisYear));
    TaxSettings npd = await(AppDatabase::instance().getTaxSettings(thisYear));
    npd.regime = TaxRegime::Npd;
    npd.npdLimit = year.income > 0 ? year.income * 100 / percent : npd.npdLimit;
    await(AppDatabase::instance().saveTaxSettings(npd));
    window.shell()->select(1);
    window.shell()->select(0);
}

void resetLimit(BrevinkApp& window)
{
    TaxSettings npd = await(AppDatabase::instance().getTaxSettings(Clock::now().date().year()));
    npd.regime = TaxRegime::Npd;
    npd.npdLimit = TaxSettings::defaultNpdLimit;
    await(AppDatabase::instance().saveTaxSettings(npd));
    window.shell()->select(0);
}

// УСН 6 % for this year with three million of income in February, the fixed contributions marked
// paid and the first advance paid in part: the calendar, the book and the declaration have
// something to show.
qint64 s_usnIncome = 0;

// The home page again with `regime` and the first start's question answered or not.
void setRegimeAndReload(BrevinkApp& window, TaxRegime regime, const QString& asked)
{
    AppDatabase& db = AppDatabase::instance();
    TaxSettings settings = await(db.getTaxSettings(Clock::now().date().year()));
    settings.regime = regime;
    await(db.saveTaxSettings(settings));
    await(db.setSetting(SettingKeys::regimeAsked, asked));
    window.shell()->select(1);
    window.shell()->select(0);
}

void switchToUsn(BrevinkApp& window)
{
    AppDatabase& db = AppDatabase::instance();
    const int year = Clock::now().date().year();
    TaxSettings usn = await(db.getTaxSettings(year));
    usn.regime = TaxRegime::Usn6;
    usn.oktmo = QStringLiteral("45382000");
    await(db.saveTaxSettings(usn));
    NewOperationData income;
    income.amount = 3000000;
    income.date = QDate(year, 2, 10);
    income.projectId = await(db.getProjects()).first().id;
    income.categoryId = await(db.getCategories(OperationKind::Income)).first().id;
    income.currencyCode = QStringLiteral("RUB");
    income.description = QStringLiteral("Разработка сайта по договору 14 (п/п №118)");
    s_usnIncome = await(db.addOperation(income));
    const QString code = QString::number(year);
    await(db.markTaxPayment({year, QStringLiteral("contributions_fixed"), code, QDate(year, 3, 2), 57390}));
    await(db.markTaxPayment(
        {year, QStringLiteral("usn_advance"), code + QStringLiteral("-Q1"), QDate(year, 4, 27), 90000}));
    window.shell()->select(1);
    window.shell()->select(3);
}

void backToNpd(BrevinkApp& window)
{
    AppDatabase& db = AppDatabase::instance();
    const int year = Clock::now().date().year();
    await(db.deleteOperation(s_usnIncome));
    for (const char* kind : {"contributions_fixed", "usn_advance"})
        await(db.unmarkTaxPayment({year,
                                   QString::fromLatin1(kind),
                                   QString::number(year) + (kind[0] == 'u' ? QStringLiteral("-Q1") : QString()),
                                   {},
                                   0}));
    TaxSettings npd = await(db.getTaxSettings(year));
    npd.regime = TaxRegime::Npd;
    await(db.saveTaxSettings(npd));
    if (auto* page = qobject_cast<AppPage*>(window.pageStack()->currentWidget()))
        page->closePage(false);
    window.shell()->select(0);
}

// Scrolls the current section so that its child named `name` is in view.
void scrollTo(BrevinkApp& window, const char* name)
{
    // The widget at the top of the picture: merely making it visible does nothing when its top
    // already shows, and the picture would repeat the section's own.
    QWidget* page = window.shell()->currentPage();
    auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("pageScroll"));
    if (QWidget* child = page->findChild<QWidget*>(QLatin1String(name)))
        scroll->verticalScrollBar()->setValue(child->mapTo(scroll->widget(), QPoint()).y() - 16);
}

const QList<Moment> moments{
    {"home-warning", [](BrevinkApp& window) { showHomeWithLimitUse(window, 84.2); }, resetLimit},
    {"home-critical", [](BrevinkApp& window) { showHomeWithLimitUse(window, 97.5); }, resetLimit},
    {"taxes-calendar",
     [](BrevinkApp& window) {
         window.shell()->select(3);
         settle();
         scrollTo(window, "taxCalendarCard");
     },
     [](BrevinkApp&) {}},
    {"taxes-calendar-paid",
     [](BrevinkApp& window) {
         switchToUsn(window);
         settle();
         scrollTo(window, "taxCalendarCard");
     },
     backToNpd},
    // The first start's question on the regime, on the home page.
    {"home-regime-question", [](BrevinkApp& window) { setRegimeAndReload(window, TaxRegime::None, QString()); },
     [](BrevinkApp& window) { setRegimeAndReload(window, TaxRegime::Npd, QStringLiteral("1")); }},
    // The first advance paid in part before its day: the rest is overdue, first in the card.
    {"taxes-overdue", [](BrevinkApp& window) { switchToUsn(window); }, backToNpd},
    {"usn-declaration",
     [](BrevinkApp& window) {
         switchToUsn(window);
         PageStack::open(window.shell()->currentPage(), new UsnDeclarationPage(Clock::now().date().year()));
     },
     backToNpd},
    {"tax-payment-mark",
     [](BrevinkApp& window) {
         switchToUsn(window);
         const int year = Clock::now().date().year();
         TaxPayment advance = await(AppDatabase::instance().getTaxCalendar(year)).value(1);
         advance.paidOn = {}; // as it was before the mark
         PageStack::open(window.shell()->currentPage(), new TaxPaymentMarkPage(year, advance));
     },
     backToNpd},
    {"income-book-menu",
     [](BrevinkApp& window) {
         switchToUsn(window);
         settle();
         auto* button = window.shell()->currentPage()->findChild<QToolButton*>(QStringLiteral("incomeBookButton"));
         button->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
     },
     [](BrevinkApp& window) {
         closePopups();
         backToNpd(window);
     }},
    {"home-categories",
     [](BrevinkApp& window) {
         window.shell()->select(0);
         settle();
         scrollTo(window, "analyticsSection");
     },
     [](BrevinkApp&) {}},
    {"home-dynamics",
     [](BrevinkApp& window) {
         window.shell()->select(0);
         settle();
         QTest::mouseClick(window.shell()->currentPage()->findChild<QPushButton*>(QStringLiteral("dynamicsTab")),
                           Qt::LeftButton);
         scrollTo(window, "analyticsSection");
     },
     [](BrevinkApp&) {}},
    {"menu-open",
     [](BrevinkApp& window) {
         window.shell()->select(4);
         settle();
         auto* card = window.shell()->currentPage()->findChild<RowCard*>(QStringLiteral("currencyCard_USD"));
         QToolButton* button = card->menuButton();
         // Right-aligned under its button, as the menu opens at the window's right edge.
         const QPoint anchor =
             button->mapToGlobal(QPoint(button->width() - button->menu()->sizeHint().width(), button->height()));
         button->menu()->popup(anchor);
         anchorPopup(button->menu(), anchor);
     },
     [](BrevinkApp&) { closePopups(); }},
    {"dropdown-open",
     [](BrevinkApp& window) {
         auto* page = new TaxSettingsPage(Clock::now().date().year());
         PageStack::open(window.shell()->currentPage(), page);
         settle();
         auto* combo = page->findChild<QComboBox*>(QStringLiteral("regimeCombo"));
         combo->showPopup();
         // The list opens over the drop-down, its current entry over the drop-down's text.
         anchorPopup(combo->view()->window(), combo->mapToGlobal(QPoint(0, -combo->currentIndex() * combo->height())));
     },
     [](BrevinkApp& window) {
         closePopups();
         qobject_cast<AppPage*>(window.pageStack()->currentWidget())->closePage(false);
     }},
    {"limit-dialog",
     [](BrevinkApp& window) {
         auto* editor = new AddOperationPage(std::nullopt, OperationKind::Income);
         PageStack::open(window.shell()->currentPage(), editor);
         settle();
         editor->findChild<QComboBox*>(QStringLiteral("categoryCombo"))->setCurrentIndex(0);
         Q_EMIT editor->findChild<QComboBox*>(QStringLiteral("categoryCombo"))->activated(0);
         editor->findChild<QLineEdit*>(QStringLiteral("amountEdit"))->setText(QStringLiteral("5000000"));
         editor->_save();
     },
     [](BrevinkApp& window) {
         if (QWidget* dialog = QApplication::activeModalWidget())
             dialog->close();
         qobject_cast<AppPage*>(window.pageStack()->currentWidget())->closePage(false);
     }},
    {"date-picker",
     [](BrevinkApp& window) {
         window.shell()->select(1);
         settle();
         const QDate today = Clock::now().date();
         DatePickerDialog::pick(window.shell()->currentPage(), today.addYears(-10), today, today, [](QDate) {});
     },
     [](BrevinkApp&) {
         if (QWidget* dialog = QApplication::activeModalWidget())
             dialog->close();
     }},
    {"export-builder",
     [](BrevinkApp& window) {
         window.shell()->select(1);
         settle();
         ExportDialog::openOver(window.shell()->currentPage(), await(AppDatabase::instance().getOperations()),
                                await(AppDatabase::instance().getBaseCurrency()));
     },
     [](BrevinkApp&) {
         if (QWidget* dialog = QApplication::activeModalWidget())
             dialog->close();
     }},
    {"notices",
     [](BrevinkApp& window) {
         window.shell()->select(3);
         showSavedFileNotice(window.shell()->currentPage(), QStringLiteral("Налоговый отчёт сохранён"),
                             QDir::home().filePath(QStringLiteral("Documents/exports/tax-report-2025.csv")));
         showNotice(window.shell()->currentPage(), QStringLiteral("Категория используется в операциях"));
     },
     [](BrevinkApp& window) {
         NoticeHost* host = NoticeHost::of(&window);
         while (Notice* notice = host->currentNotice()) {
             Q_EMIT notice->finished();
             QCoreApplication::processEvents();
         }
     }},
};

// The user's details and three invoices to the first client: one overdue, one to be paid, one paid.
void addInvoices()
{
    AppDatabase& db = AppDatabase::instance();
    OwnDetails details = sampleSupplier();
    details.address = QStringLiteral("125009, г. Москва, ул. Тверская, д. 1, кв. 5");
    await(db.saveOwnDetails(details));
    const qint64 client = await(db.getClients()).first().id;
    const QDate today = Clock::now().date();
    const struct
    {
        int number;
        int daysAgo;
        std::optional<int> dueIn;
        double price;
    } made[] = {{1, 40, 10, 45000}, {2, 12, 14, 120000}, {3, 3, std::nullopt, 18500.5}};
    qint64 last = 0;
    for (const auto& each : made) {
        Invoice invoice;
        invoice.number = each.number;
        invoice.date = today.addDays(-each.daysAgo);
        if (each.dueIn)
            invoice.dueDate = invoice.date.addDays(*each.dueIn);
        invoice.clientId = client;
        invoice.lines = {{QStringLiteral("Разработка и поддержка сайта"), 1, QStringLiteral("усл. ед."), each.price},
                         {QStringLiteral("Консультации"), 2.5, QStringLiteral("ч"), 3000}};
        last = await(db.addInvoice(invoice));
    }
    InvoicePayment payment;
    payment.invoiceId = last;
    payment.date = today.addDays(-1);
    payment.projectId = await(db.getProjects()).first().id;
    payment.categoryId = await(db.getCategories(OperationKind::Income)).first().id;
    await(db.markInvoicePaid(payment));
}

// Long names show how rows give way; a switched-off account shows its look.
void addLongNames()
{
    AppDatabase& db = AppDatabase::instance();
    Client firm;
    firm.name = QStringLiteral("ООО «Северный ветер — поставки оборудования для ресторанов и гостиниц»");
    firm.inn = QStringLiteral("7707083893");
    firm.kpp = QStringLiteral("770701001");
    await(db.addClient(firm));
    const QString longName = QStringLiteral("Сопровождение интернет-магазина детских товаров «Маленький капитан» "
                                            "по договору № 2025-114 от 14 января");
    const qint64 project = await(db.addProject({longName,
                                                QStringLiteral("Ежемесячная поддержка, доработки каталога и "
                                                               "интеграция с платёжным сервисом, выезд к заказчику "
                                                               "по запросу"),
                                                true}));
    const qint64 account = await(db.addAccount({longName, QStringLiteral("RUB"), 1234567.89, true}));
    NewOperationData expense;
    expense.kind = OperationKind::Expense;
    expense.amount = 12345.67;
    expense.date = Clock::now().date().addDays(-2); // older than the examples: the editor's picture keeps its row
    expense.projectId = project;
    expense.categoryId = 2;
    expense.currencyCode = QStringLiteral("RUB");
    expense.accountId = account;
    expense.description = QStringLiteral("Закупка оборудования для фотостудии: два источника постоянного света, "
                                         "фон, стойки и кофры по счёту № 4471 от поставщика");
    await(db.addOperation(expense));
    const qint64 old = await(db.addAccount({QStringLiteral("Старая карта"), QStringLiteral("USD"), 120, true}));
    await(db.deleteAccount(old));
}

} // namespace

int main(int argc, char* argv[])
{
    TestHome home;
    QApplication app(argc, argv);
    QApplication::setStyle(new AppStyle); // Fusion, with check boxes in the theme's colours
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i)
        wantedPrefixes << QString::fromLocal8Bit(argv[i]);
    folder.mkpath(QStringLiteral("."));

    // An НПД year with operations shows the whole taxes page (the seed has no regime).
    TaxSettings npd = await(AppDatabase::instance().getTaxSettings(Clock::now().date().year()));
    npd.regime = TaxRegime::Npd;
    await(AppDatabase::instance().saveTaxSettings(npd));
    addLongNames();
    addInvoices();

    BrevinkApp window;
    window.show();
    settle();
    bool ok = true;
    for (ThemeMode mode : {ThemeMode::Light, ThemeMode::Dark}) {
        QSignalSpy applied(&window, &BrevinkApp::themeApplied);
        window._setThemeMode(mode);
        applied.wait(5000);
        const QString theme = mode == ThemeMode::Light ? QStringLiteral("light") : QStringLiteral("dark");
        for (const QSize& size : sizes) {
            window.resize(size);
            for (int section = 0; section < 6; ++section) {
                if (!wanted(sectionNames[section]))
                    continue;
                window.shell()->select(section);
                settle();
                ok = save(window, folder, shotName(sectionNames[section], theme, size)) && ok;
            }
            for (const OpenedPage& opened : openedPages) {
                if (!wanted(opened.name))
                    continue;
                AppPage* page = opened.create();
                PageStack::open(window.shell()->currentPage(), page);
                settle();
                ok = save(window, folder, shotName(opened.name, theme, size)) && ok;
                page->closePage(false);
            }
            for (const Moment& moment : moments) {
                if (!wanted(moment.name))
                    continue;
                moment.stage(window);
                settle();
                ok = save(window, folder, shotName(moment.name, theme, size)) && ok;
                moment.undo(window);
                settle();
            }
            // The lock screen: a window started with a PIN set.
            if (!wanted("lock-screen"))
                continue;
            await(LocalSettings::setString(SettingKeys::pinHash, hashPin(QStringLiteral("2468"))));
            {
                BrevinkApp locked;
                locked.resize(size);
                locked.show();
                settle();
                ok = save(locked, folder, shotName("lock-screen", theme, size)) && ok;
            }
            await(LocalSettings::setString(SettingKeys::pinHash, QString()));
        }
    }
    return ok ? 0 : 1;
}
