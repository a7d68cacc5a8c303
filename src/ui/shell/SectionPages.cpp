#include "SectionPages.h"

#include "pages/currencies/CurrenciesPage.h"
#include "pages/dashboard/DashboardPage.h"
#include "pages/operations/OperationsPage.h"
#include "pages/settings/SettingsPage.h"
#include "pages/taxes/TaxesPage.h"
#include "widgets/AppPage.h"

#include <QStringList>

QWidget* createSectionPage(int index, const ThemeModeSetter& setThemeMode)
{
    switch (index) {
    case 0:
        return new DashboardPage;
    case 1:
        return new OperationsPage;
    case 3:
        return new TaxesPage;
    case 4:
        return new CurrenciesPage;
    case 5:
        return new SettingsPage(setThemeMode);
    default:
        break;
    }
    // Sections whose pages are not built yet show their frame with the title only.
    static const QStringList titles{QStringLiteral("Главная"), QStringLiteral("Операции"), QStringLiteral("Прогноз")};
    return new AppPage(titles.value(index));
}
