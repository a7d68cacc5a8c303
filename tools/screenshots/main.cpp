// Renders every section of the shell and the pages opened over them, in both themes and at a wide and a narrow size,
// into PNG files, from a freshly seeded database in a temporary HOME. Run it under the offscreen platform:
// QT_QPA_PLATFORM=offscreen brevink_screenshots <output folder>

#include "Await.h"
#include "TestHome.h"
#include "data/AppDatabase.h"
#include "pages/accounts/AccountFormPage.h"
#include "pages/accounts/AccountsPage.h"
#include "pages/categories/CategoriesPage.h"
#include "pages/categories/CategoryFormPage.h"
#include "pages/currencies/CurrencyFormPage.h"
#include "pages/projects/ProjectFormPage.h"
#include "pages/projects/ProjectsPage.h"
#include "pages/taxes/TaxSettingsPage.h"
#include "shell/AppShell.h"
#include "shell/BrevinkApp.h"
#include "widgets/PageStack.h"

#include <functional>

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>

namespace {

const char* const sectionNames[] = {"home", "operations", "forecast", "taxes", "currencies", "more"};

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
    {"tax-settings", [] { return new TaxSettingsPage; }},
    {"currency-form",
     [] {
         return new CurrencyFormPage(
             Currency{2, QStringLiteral("USD"), QStringLiteral("Доллар США"), QStringLiteral("$"), 90.0, true});
     }},
};
const QSize sizes[] = {{1280, 800}, {600, 900}};

// Lets loads finish and animations settle before a picture is taken.
void settle()
{
    QTest::qWait(400);
}

bool save(QWidget& window, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    TestHome home;
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    folder.mkpath(QStringLiteral("."));

    // An НПД year with operations shows the whole taxes page (the seed has no regime).
    TaxSettings npd;
    npd.regime = TaxRegime::Npd;
    await(AppDatabase::instance().saveTaxSettings(npd));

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
                window.shell()->select(section);
                settle();
                const QString name = QStringLiteral("%1-%2-%3x%4")
                                         .arg(QLatin1String(sectionNames[section]), theme)
                                         .arg(size.width())
                                         .arg(size.height());
                ok = save(window, folder, name) && ok;
            }
            for (const OpenedPage& opened : openedPages) {
                AppPage* page = opened.create();
                PageStack::open(window.shell()->currentPage(), page);
                settle();
                const QString name = QStringLiteral("%1-%2-%3x%4")
                                         .arg(QLatin1String(opened.name), theme)
                                         .arg(size.width())
                                         .arg(size.height());
                ok = save(window, folder, name) && ok;
                page->closePage(false);
            }
        }
    }
    return ok ? 0 : 1;
}
