#include "data/AppDatabase.h"
#include "data/HeapTuning.h"
#include "instance/AppVersion.h"
#include "instance/SingleInstance.h"
#include "shell/BrevinkApp.h"
#include "shell/QtTranslations.h"
#include "theme/AppStyle.h"
#include "theme/TextFont.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    HeapTuning::apply();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevink"));
    QApplication::setOrganizationName(QStringLiteral("Brevink"));
    QApplication::setApplicationVersion(AppVersion::number());
    QApplication::setStyle(new AppStyle); // Fusion, with check boxes in the theme's colours
    TextFont::apply(app);                 // a system font that cannot write Russian gives way
    QtTranslations::install(app);         // without them Qt's own menus stay English, nothing else changes
    // A second start brings the running window to the front instead of opening the same file twice.
    SingleInstance instance(AppDatabase::instance().databasePath());
    if (!instance.claim())
        return 0;
    BrevinkApp window;
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, &BrevinkApp::bringToFront);
    window.restorePlacement();
    window.show();
    return QApplication::exec();
}
