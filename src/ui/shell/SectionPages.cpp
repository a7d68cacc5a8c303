#include "SectionPages.h"

#include "widgets/AppPage.h"

#include <QStringList>

QWidget* createSectionPage(int index, const ThemeModeSetter& /*setThemeMode*/)
{
    // Sections whose pages are not built yet show their frame with the title only.
    static const QStringList titles{QStringLiteral("Главная"), QStringLiteral("Операции"), QStringLiteral("Прогноз"),
                                    QStringLiteral("Налоги"),  QStringLiteral("Валюты"),   QStringLiteral("Настройки")};
    return new AppPage(titles.value(index));
}
