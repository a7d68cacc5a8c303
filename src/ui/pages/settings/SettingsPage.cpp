#include "SettingsPage.h"

#include "BackupPage.h"
#include "DiagnosticsPage.h"
#include "OwnDetailsPage.h"
#include "PinSettingsPage.h"
#include "ShortcutsPage.h"
#include "ThemeSettingsPage.h"
#include "data/Clock.h"
#include "instance/AppVersion.h"
#include "pages/accounts/AccountsPage.h"
#include "pages/categories/CategoriesPage.h"
#include "pages/clients/ClientsPage.h"
#include "pages/invoices/InvoicesPage.h"
#include "pages/projects/ProjectsPage.h"
#include "pages/taxes/TaxSettingsPage.h"
#include "shell/PinGate.h"
#include "theme/Icons.h"
#include "widgets/PageStack.h"
#include "widgets/SettingsTile.h"

#include <QLabel>

SettingsPage::SettingsPage(ThemeModeSetter setThemeMode, QWidget* parent)
    : AppPage(QStringLiteral("Ещё"), parent), m_setThemeMode(std::move(setThemeMode))
{
    setObjectName(QStringLiteral("settingsPage"));
    m_lockTile = new SettingsTile(Icons::lock, QStringLiteral("Заблокировать"),
                                  QStringLiteral("Закрыть окно PIN-кодом сейчас (") +
                                      PinGate::lockKeys.toString(QKeySequence::NativeText) + QLatin1Char(')'),
                                  [this] {
                                      if (PinGate* gate = PinGate::of(this))
                                          gate->lockNow();
                                  });
    m_lockTile->setObjectName(QStringLiteral("lockNowTile"));
    m_lockTile->hide();
    setChildren({
        new SettingsTile(Icons::folder, QStringLiteral("Проекты"), QStringLiteral("Справочник активных проектов"),
                         [this] { _open(new ProjectsPage); }),
        new SettingsTile(Icons::category, QStringLiteral("Категории"), QStringLiteral("Доходы и расходы"),
                         [this] { _open(new CategoriesPage); }),
        new SettingsTile(Icons::wallet, QStringLiteral("Счета"), QStringLiteral("Управление кошельками и картами"),
                         [this] { _open(new AccountsPage); }),
        new SettingsTile(Icons::accountBalance, QStringLiteral("Налоговый режим"),
                         QStringLiteral("НПД, УСН, лимиты и взносы"),
                         [this] { _open(new TaxSettingsPage(Clock::now().date().year())); }),
        new SettingsTile(Icons::receiptLong, QStringLiteral("Счета на оплату"),
                         QStringLiteral("Счета и акты клиентам, их оплата"), [this] { _open(new InvoicesPage); }),
        new SettingsTile(Icons::business, QStringLiteral("Контрагенты"),
                         QStringLiteral("Клиенты, которым выставляете счета"), [this] { _open(new ClientsPage); }),
        new SettingsTile(Icons::person, QStringLiteral("Мои реквизиты"),
                         QStringLiteral("ФИО, ИНН, адрес и банк для книги и счетов"),
                         [this] { _open(new OwnDetailsPage); }),
        new SettingsTile(Icons::darkMode, QStringLiteral("Тема"), QStringLiteral("Светлая, тёмная или системная"),
                         [this] { _open(new ThemeSettingsPage(m_setThemeMode)); }),
        new SettingsTile(Icons::backup, QStringLiteral("Резервные копии"),
                         QStringLiteral("CSV, бэкап и восстановление"), [this] { _open(new BackupPage); }),
        new SettingsTile(Icons::lock, QStringLiteral("Защита паролем"),
                         QStringLiteral("PIN-код при запуске и при уходе из окна"),
                         [this] { _open(new PinSettingsPage); }),
        m_lockTile,
        new SettingsTile(Icons::healthAndSafety, QStringLiteral("Диагностика"),
                         QStringLiteral("База, счётчики и размер данных"), [this] { _open(new DiagnosticsPage); }),
        new SettingsTile(Icons::keyboard, QStringLiteral("Горячие клавиши"),
                         QStringLiteral("Разделы, новая операция, поиск, импорт"),
                         [this] { _open(new ShortcutsPage); }),
        _aboutLine(),
    });
}

SettingsPage::~SettingsPage() = default;

void SettingsPage::showEvent(QShowEvent* event)
{
    AppPage::showEvent(event);
    const PinGate* gate = PinGate::of(this);
    m_lockTile->setVisible(gate && gate->hasPin());
}

QWidget* SettingsPage::_aboutLine()
{
    auto* about = new QLabel(AppVersion::title());
    about->setObjectName(QStringLiteral("aboutLine"));
    about->setProperty("textRole", QStringLiteral("muted"));
    about->setAlignment(Qt::AlignCenter);
    about->setTextInteractionFlags(Qt::TextSelectableByMouse); // to quote it in a question
    return about;
}

void SettingsPage::_open(AppPage* page)
{
    PageStack::open(this, page); // the hub shows no data, so it ignores what the page reports
}
