#include "SectionPages.h"

#include "pages/currencies/CurrenciesPage.h"
#include "pages/dashboard/DashboardPage.h"
#include "pages/forecast/ForecastPage.h"
#include "pages/operations/OperationsPage.h"
#include "pages/settings/SettingsPage.h"
#include "pages/taxes/TaxesPage.h"

QWidget* createSectionPage(int index, const ThemeModeSetter& setThemeMode)
{
    switch (index) {
    case 0:
        return new DashboardPage;
    case 1:
        return new OperationsPage;
    case 2:
        return new ForecastPage;
    case 3:
        return new TaxesPage;
    case 4:
        return new CurrenciesPage;
    default:
        return new SettingsPage(setThemeMode);
    }
}
