#include "data/HeapTuning.h"
#include "shell/BrevinkApp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    HeapTuning::apply();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevink"));
    QApplication::setOrganizationName(QStringLiteral("Brevink"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    BrevinkApp window;
    window.show();
    return QApplication::exec();
}
