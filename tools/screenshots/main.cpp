// Renders every section of the shell, in both themes and at a wide and a narrow size, into PNG
// files, from a freshly seeded database in a temporary HOME. Run it under the offscreen
// platform: QT_QPA_PLATFORM=offscreen brevink_screenshots <output folder>

#include "TestHome.h"
#include "shell/AppShell.h"
#include "shell/BrevinkApp.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>

namespace {

const char* const sectionNames[] = {"home", "operations", "forecast", "taxes", "currencies", "more"};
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
        }
    }
    return ok ? 0 : 1;
}
