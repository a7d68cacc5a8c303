// What a screen reader finds: every control of every section, page and dialog has a Russian name,
// without the icon font's private characters, and list rows read as what they show.
#include "AppWindow.h"
#include "Await.h"
#include "StatementFixture.h"
#include "TestHome.h"
#include "TestMain.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "pages/accounts/AccountFormPage.h"
#include "pages/accounts/AccountsPage.h"
#include "pages/categories/CategoriesPage.h"
#include "pages/categories/CategoryFormPage.h"
#include "pages/clients/ClientFormPage.h"
#include "pages/clients/ClientsPage.h"
#include "pages/forecast/AddRecurringOperationPage.h"
#include "pages/import/ImportPage.h"
#include "pages/invoices/ActFormPage.h"
#include "pages/invoices/InvoiceFormPage.h"
#include "pages/invoices/InvoicePaymentPage.h"
#include "pages/invoices/InvoicesPage.h"
#include "pages/operations/AddOperationPage.h"
#include "pages/operations/DateRangeDialog.h"
#include "pages/operations/ExportDialog.h"
#include "pages/projects/ProjectFormPage.h"
#include "pages/projects/ProjectsPage.h"
#include "pages/settings/BackupPage.h"
#include "pages/settings/OwnDetailsPage.h"
#include "pages/settings/PinSettingsPage.h"
#include "pages/settings/ThemeSettingsPage.h"
#include "pages/taxes/TaxPaymentMarkPage.h"
#include "pages/taxes/TaxSettingsPage.h"
#include "pages/taxes/UsnDeclarationPage.h"
#include "shell/AppShell.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DatePickerDialog.h"
#include "widgets/PageStack.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <functional>

namespace {

// Roles a user acts on: each needs a name to be told apart.
bool isInteractive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::ListItem:
    case QAccessible::Cell:
        return true;
    default:
        return false;
    }
}

struct Finding
{
    QString where;
    QString problem;
};

// What is wrong with an element's name: none, no Russian word, or a character of the icon font.
QString nameProblem(const QString& name)
{
    static const QRegularExpression privateUse(QStringLiteral("[\\x{E000}-\\x{F8FF}]"));
    static const QRegularExpression readable(QStringLiteral("[А-Яа-яЁё0-9]"));
    if (name.trimmed().isEmpty())
        return QStringLiteral("без имени");
    if (privateUse.match(name).hasMatch())
        return QStringLiteral("знак шрифта значков в имени «%1»").arg(name);
    if (!readable.match(name).hasMatch())
        return QStringLiteral("имя не по-русски: «%1»").arg(name);
    return {};
}

// The name a screen reader says. A drop-down list's own name is its current value on Linux (its
// caption comes as the label it is labelled by) and its caption on Windows: the caption counts.
QString nameOf(QAccessibleInterface* element)
{
    if (element->role() == QAccessible::ComboBox) {
        for (const auto& [label, relation] : element->relations(QAccessible::Labelled))
            return label->text(QAccessible::Name);
        if (auto* widget = qobject_cast<QWidget*>(element->object()); widget && !widget->accessibleName().isEmpty())
            return widget->accessibleName();
    }
    return element->text(QAccessible::Name);
}

QString describe(QAccessibleInterface* element)
{
    QObject* object = element->object();
    return QStringLiteral("%1 %2 «%3» (роль %4, %5)")
        .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("элемент"),
             object ? object->objectName() : QString(), element->text(QAccessible::Name))
        .arg(element->role())
        .arg(element->parent() ? element->parent()->text(QAccessible::Name) : QString());
}

void walk(QAccessibleInterface* element, const QString& where, QList<Finding>& findings, int depth = 0)
{
    if (!element || !element->isValid() || depth > 60 || element->state().invisible)
        return;
    // A table's cell is acted on when it can be ticked or edited; the others only read their text.
    const bool cell = element->role() == QAccessible::Cell;
    const bool actedOn = !cell || element->state().checkable || element->state().editable;
    if (isInteractive(element->role()) && actedOn && !element->state().disabled) {
        const QString problem = nameProblem(nameOf(element));
        if (!problem.isEmpty())
            findings.append({where, describe(element) + QStringLiteral(": ") + problem});
    }
    for (int i = 0; i < element->childCount(); ++i)
        walk(element->child(i), where, findings, depth + 1);
}

QString report(const QList<Finding>& findings)
{
    QStringList lines;
    for (const Finding& finding : findings)
        lines << finding.where + QStringLiteral(": ") + finding.problem;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

public:
    explicit AccessibilityTest(TestHome&) {}

private:
    std::unique_ptr<BrevinkApp> m_window;

    QList<Finding> walkWindow(const QString& where)
    {
        QTest::qWait(300); // the page's data arrives and is laid out
        QList<Finding> findings;
        walk(QAccessible::queryAccessibleInterface(m_window.get()), where, findings);
        return findings;
    }

private Q_SLOTS:
    void init()
    {
        TestHome::reset();
        m_window = openAppWindow();
    }
    void cleanup() { m_window.reset(); }

    void everySectionNamesItsControls();
    void everyPageNamesItsControls_data();
    void everyPageNamesItsControls();
    void everyDialogNamesItsControls_data();
    void everyDialogNamesItsControls();
    void listRowsReadAsTheirContent();
};

void AccessibilityTest::everySectionNamesItsControls()
{
    // A sole trader's year, so the taxes page shows its documents' buttons too.
    TaxSettings usn = await(AppDatabase::instance().getTaxSettings(Clock::now().date().year()));
    usn.regime = TaxRegime::Usn6;
    await(AppDatabase::instance().saveTaxSettings(usn));
    QList<Finding> findings;
    for (int section = 0; section < 6; ++section) {
        m_window->shell()->select(section);
        findings += walkWindow(QStringLiteral("раздел %1").arg(section + 1));
    }
    QVERIFY2(findings.isEmpty(), qPrintable(report(findings)));
}

void AccessibilityTest::everyPageNamesItsControls_data()
{
    QTest::addColumn<std::function<AppPage*()>>("create");
    const auto documents = [](const QString& name, const QByteArray& bytes) {
        const QString path = QDir::home().filePath(QStringLiteral("Documents/") + name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    };
    const int year = Clock::now().date().year();
    QTest::newRow("projects") << std::function<AppPage*()>([] { return new ProjectsPage; });
    QTest::newRow("project form") << std::function<AppPage*()>([] { return new ProjectFormPage(std::nullopt); });
    QTest::newRow("categories") << std::function<AppPage*()>([] { return new CategoriesPage; });
    QTest::newRow("category form") << std::function<AppPage*()>([] { return new CategoryFormPage(std::nullopt); });
    QTest::newRow("accounts") << std::function<AppPage*()>([] { return new AccountsPage; });
    QTest::newRow("account form") << std::function<AppPage*()>([] { return new AccountFormPage(std::nullopt); });
    QTest::newRow("clients") << std::function<AppPage*()>([] { return new ClientsPage; });
    QTest::newRow("client form") << std::function<AppPage*()>([] { return new ClientFormPage(std::nullopt); });
    QTest::newRow("own details") << std::function<AppPage*()>([] { return new OwnDetailsPage; });
    QTest::newRow("tax settings") << std::function<AppPage*()>([year] { return new TaxSettingsPage(year); });
    QTest::newRow("new operation") << std::function<AppPage*()>([] { return new AddOperationPage; });
    QTest::newRow("edited operation") << std::function<AppPage*()>(
        [] { return new AddOperationPage(await(AppDatabase::instance().getOperations()).first()); });
    QTest::newRow("new template") << std::function<AppPage*()>([] { return new AddRecurringOperationPage; });
    QTest::newRow("theme") << std::function<AppPage*()>([] { return new ThemeSettingsPage([](ThemeMode) {}); });
    QTest::newRow("backups") << std::function<AppPage*()>([] { return new BackupPage; });
    QTest::newRow("pin") << std::function<AppPage*()>([] { return new PinSettingsPage; });
    QTest::newRow("declaration") << std::function<AppPage*()>([year] { return new UsnDeclarationPage(year); });
    QTest::newRow("payment mark") << std::function<AppPage*()>(
        [year] { return new TaxPaymentMarkPage(year, await(AppDatabase::instance().getTaxCalendar(year)).value(0)); });
    // An invoice to a client, for the invoices' pages.
    const auto invoice = [] {
        AppDatabase& db = AppDatabase::instance();
        Client client;
        client.name = QStringLiteral("ООО «Ромашка»");
        Invoice made;
        made.number = 1;
        made.date = Clock::now().date();
        made.clientId = await(db.addClient(client));
        made.lines = {{QStringLiteral("Разработка"), 1, QStringLiteral("шт"), 1000}};
        made.id = await(db.addInvoice(made));
        return made;
    };
    QTest::newRow("invoices") << std::function<AppPage*()>([invoice] {
        invoice();
        return new InvoicesPage;
    });
    QTest::newRow("invoice form") << std::function<AppPage*()>([invoice] { return new InvoiceFormPage(invoice()); });
    QTest::newRow("invoice payment") << std::function<AppPage*()>(
        [invoice] { return new InvoicePaymentPage(invoice()); });
    QTest::newRow("act") << std::function<AppPage*()>([invoice] { return new ActFormPage(invoice()); });
    QTest::newRow("import") << std::function<AppPage*()>(
        [documents] { return new ImportPage(documents(QStringLiteral("statement.txt"), statementFixture(12))); });
    QTest::newRow("import csv") << std::function<AppPage*()>(
        [documents] { return new ImportPage(documents(QStringLiteral("card.csv"), cardExportFixture(12))); });
}

void AccessibilityTest::everyPageNamesItsControls()
{
    QFETCH(std::function<AppPage*()>, create);
    TaxSettings usn = await(AppDatabase::instance().getTaxSettings(Clock::now().date().year()));
    usn.regime = TaxRegime::Usn6;
    await(AppDatabase::instance().saveTaxSettings(usn));
    PageStack::open(m_window->shell()->currentPage(), create());
    const QList<Finding> findings = walkWindow(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY2(findings.isEmpty(), qPrintable(report(findings)));
}

void AccessibilityTest::everyDialogNamesItsControls_data()
{
    QTest::addColumn<std::function<QDialog*(QWidget*)>>("create");
    QTest::newRow("date") << std::function<QDialog*(QWidget*)>([](QWidget* window) {
        return new DatePickerDialog(QDate(2000, 1, 1), QDate(2100, 12, 31), QDate(2026, 3, 20), window);
    });
    QTest::newRow("date range") << std::function<QDialog*(QWidget*)>([](QWidget* window) {
        return new DateRangeDialog(QDate(2000, 1, 1), QDate(2100, 12, 31), QDate(2026, 3, 1), QDate(2026, 3, 31),
                                   window);
    });
    QTest::newRow("confirm") << std::function<QDialog*(QWidget*)>([](QWidget* window) {
        return new ConfirmDialog(QStringLiteral("Удалить операцию?"), QStringLiteral("Её можно будет вернуть."),
                                 QStringLiteral("Удалить"), true, window);
    });
    QTest::newRow("export") << std::function<QDialog*(QWidget*)>([](QWidget* window) {
        AppDatabase& db = AppDatabase::instance();
        return new ExportDialog(await(db.getOperations()), await(db.getBaseCurrency()), window);
    });
}

void AccessibilityTest::everyDialogNamesItsControls()
{
    QFETCH(std::function<QDialog*(QWidget*)>, create);
    QDialog* dialog = create(m_window.get());
    dialog->open();
    QTest::qWait(100);
    QList<Finding> findings;
    walk(QAccessible::queryAccessibleInterface(dialog), QString::fromLatin1(QTest::currentDataTag()), findings);
    dialog->close();
    delete dialog;
    QVERIFY2(findings.isEmpty(), qPrintable(report(findings)));
}

// The operations list is painted by a delegate: each row still reads as its text.
void AccessibilityTest::listRowsReadAsTheirContent()
{
    m_window->shell()->select(1);
    QTest::qWait(300);
    QStringList rows;
    std::function<void(QAccessibleInterface*)> collect = [&](QAccessibleInterface* element) {
        if (!element || element->state().invisible)
            return;
        if (element->role() == QAccessible::ListItem)
            rows << element->text(QAccessible::Name);
        for (int i = 0; i < element->childCount(); ++i)
            collect(element->child(i));
    };
    collect(QAccessible::queryAccessibleInterface(m_window.get()));
    QVERIFY(!rows.isEmpty());
    for (const QString& row : rows) {
        QVERIFY2(row.contains(QStringLiteral("₽")), qPrintable(row)); // its amount
        QVERIFY2(nameProblem(row).isEmpty(), qPrintable(row));
    }
}

BREVINK_TEST_MAIN(AccessibilityTest, QApplication)
#include "tst_accessibility.moc"
