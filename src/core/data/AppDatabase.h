#pragma once

#include "data/DatabaseConnection.h"
#include "data/tables/ExampleSeed.h"
#include "documents/IncomeBook.h"
#include "import/BankStatement.h"
#include "import/ImportPlan.h"
#include "models/Account.h"
#include "models/AccountInput.h"
#include "models/BackupCopy.h"
#include "models/Category.h"
#include "models/CategoryInput.h"
#include "models/CategoryShare.h"
#include "models/Client.h"
#include "models/Currency.h"
#include "models/CurrencyInput.h"
#include "models/DashboardSummary.h"
#include "models/DiagnosticInfo.h"
#include "models/ForecastSummary.h"
#include "models/Invoice.h"
#include "models/InvoicePayment.h"
#include "models/MonthlyVolume.h"
#include "models/NewOperationData.h"
#include "models/NewRecurringOperationData.h"
#include "models/Operation.h"
#include "models/OperationFilter.h"
#include "models/OperationRows.h"
#include "models/OwnDetails.h"
#include "models/Project.h"
#include "models/ProjectInput.h"
#include "models/RecurringOperation.h"
#include "models/TaxOverview.h"
#include "models/TaxPayment.h"
#include "models/TaxPaymentMark.h"
#include "models/TaxReport.h"
#include "models/TaxSettings.h"
#include "models/UnpaidInvoices.h"
#include "tax/UsnDeclaration.h"

#include <QDateTime>
#include <QFuture>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <atomic>
#include <memory>
#include <optional>

// The single data-access object. It owns the one SQLite connection and one database worker;
// every query and write runs on that worker, one at a time in the order issued, and its result
// (or failure, as an AppError) is handed back through the returned future. Call it from the
// interface thread only.
class AppDatabase final : public QObject
{
    Q_OBJECT

public:
    static AppDatabase& instance();
    ~AppDatabase() override;

    // Full path of brevink.db: the path of this run's last open, else where it would be.
    QString databasePath() const;

    // Closes the connection; the next request opens the file again.
    QFuture<void> closeDatabase();

    // Settings (app_settings).
    QFuture<std::optional<QString>> getSetting(const QString& key);
    QFuture<void> setSetting(const QString& key, const QString& value);
    // "Мои реквизиты": the tax settings' name and ИНН with the details documents carry.
    QFuture<OwnDetails> getOwnDetails();
    QFuture<void> saveOwnDetails(const OwnDetails& details);
    QFuture<double> _doubleSetting(const QString& key, double defaultValue);

    // Currencies and the base currency. Every currency, by code; the base never fails (the
    // built-in rouble stands in for a missing row); conversion is amount × rate ÷ base rate.
    QFuture<QList<Currency>> getCurrencies();
    QFuture<Currency> getBaseCurrency();
    QFuture<void> setBaseCurrency(const QString& code);
    QFuture<double> convertToBase(const QString& code, double amount);
    // Roubles for one unit of each currency by today's rates: what a new operation's rate of the
    // day starts from.
    QFuture<QMap<QString, double>> getRubRates();
    QFuture<qint64> addCurrency(const CurrencyInput& input);
    QFuture<int> updateCurrency(const QString& code, const CurrencyInput& input);
    // Refuses the base; switches off a currency still in use; deletes an unused one.
    QFuture<int> deleteCurrency(const QString& code);

    // Clients, by name; each write held to the form's rules (Client::problem).
    QFuture<QList<Client>> getClients();
    QFuture<qint64> addClient(const Client& client);
    QFuture<int> updateClient(const Client& client);
    // Refused while invoices go to the client.
    QFuture<int> deleteClient(qint64 id);

    // Invoices (InvoicesTable): the next free number of a year; those of a year (or all), newest
    // first; each write with its lines in one transaction, held to the editor's rules.
    QFuture<int> getNextInvoiceNumber(int year);
    QFuture<QList<Invoice>> getInvoices(std::optional<int> year = std::nullopt);
    QFuture<qint64> addInvoice(const Invoice& invoice);
    QFuture<int> updateInvoice(const Invoice& invoice);
    QFuture<int> deleteInvoice(qint64 id);
    // Books the invoice's payment: an income of its total on the payment's day, from the client
    // ("Оплата по счёту № N"), linked to the invoice, in one transaction; gives the operation's
    // id. Deleting that operation makes the invoice unpaid again. The project and category are
    // remembered for the client's next payment (getInvoicePaymentChoice).
    QFuture<qint64> markInvoicePaid(const InvoicePayment& payment);
    QFuture<std::optional<InvoicePayment>> getInvoicePaymentChoice(qint64 clientId);
    // The invoices no income has paid yet, with their lines.
    QFuture<QList<Invoice>> getUnpaidInvoiceList();
    // The unpaid invoices on `today`, and the overdue ones among them.
    QFuture<UnpaidInvoices> getUnpaidInvoices(QDate today);
    // `invoices` (the list as filtered) into Documents/exports as .xlsx; the file's native path.
    QFuture<QString> exportInvoicesWorkbook(const QList<Invoice>& invoices);

    // Projects: all (active first, then by name) or active only; deleting switches one off.
    QFuture<QList<Project>> getAllProjects();
    QFuture<QList<Project>> getProjects();
    QFuture<qint64> addProject(const ProjectInput& input);
    QFuture<int> updateProject(qint64 id, const ProjectInput& input);
    QFuture<int> deleteProject(qint64 id);

    // Categories: all (expense first, then by name) or one kind; deleting refuses one in use.
    QFuture<QList<Category>> getAllCategories();
    QFuture<QList<Category>> getCategories(OperationKind kind);
    QFuture<qint64> addCategory(const CategoryInput& input);
    QFuture<int> updateCategory(qint64 id, const CategoryInput& input);
    QFuture<int> deleteCategory(qint64 id);

    // Accounts: all (active first, then by name) or active only; deleting switches one off.
    QFuture<QList<Account>> getAllAccounts();
    QFuture<QList<Account>> getAccounts();
    QFuture<qint64> addAccount(const AccountInput& input);
    QFuture<int> updateAccount(qint64 id, const AccountInput& input);
    QFuture<int> deleteAccount(qint64 id);
    // Initial balance + incomes − expenses of the account's operations, unconverted.
    QFuture<double> getAccountBalance(qint64 id);

    // Operations. The listing is newest first (date, then id); a request whose `cancel` flag is
    // set before or while it runs stops early and fails, so a stale search never runs to its end.
    using CancelFlag = std::shared_ptr<std::atomic_bool>;
    QFuture<QList<Operation>> getOperations(const OperationFilter& filter = {}, CancelFlag cancel = {});
    // The same listing held compactly: what a list that keeps every row of a long ledger holds.
    QFuture<OperationRows> getOperationRows(const OperationFilter& filter = {}, CancelFlag cancel = {});
    // How many operations the listing of `filter` would give (its limit aside).
    QFuture<qint64> countOperations(const OperationFilter& filter);
    // A bank statement as the import would store it: each payment with its kind, date, project
    // and category (from the import rules, else the defaults), and whether it is already in the
    // ledger, a transfer or a tax payment.
    QFuture<ImportPlan> planImport(const BankStatement& statement);
    // The base currency's code is stored as NULL; the description trimmed (NULL when empty); a
    // payer type only for an income.
    QFuture<qint64> addOperation(const NewOperationData& data);
    QFuture<int> updateOperation(qint64 id, const NewOperationData& data);
    QFuture<int> deleteOperation(qint64 id);
    // An import: every row in one transaction, or none (the failure names the row); its undo
    // deletes exactly those rows, in one transaction too.
    QFuture<QList<qint64>> importOperations(const QList<NewOperationData>& rows);
    // A statement's chosen rows, all to `account` (or none), which is remembered for the next
    // statement of the bank account `accountKey` (see ImportAccounts); in one transaction.
    QFuture<QList<qint64>> importStatement(const QList<NewOperationData>& rows, const QString& accountKey,
                                           std::optional<qint64> account);
    QFuture<int> deleteOperations(const QList<qint64>& ids);
    // Undoing a deletion: the row as stored before, then put back with its id and every column.
    // The row carries its rate of the day, if it has one, under "rub_rate", and its document's
    // number under "document_number".
    QFuture<QVariantMap> getStoredOperation(qint64 id);
    QFuture<void> restoreOperation(const QVariantMap& row);
    // An edited operation put back as getStoredOperation gave it before the edit, in one
    // transaction (the notice's "Отменить").
    QFuture<void> revertOperation(const QVariantMap& row);
    // The primary document's number an operation keeps (OperationDocumentsTable); empty: none.
    QFuture<QString> getOperationDocument(qint64 id);
    // The rouble rate an operation in another currency keeps (OperationRatesTable), if any.
    QFuture<std::optional<double>> getOperationRubRate(qint64 id);
    // The examples a new file starts with (ExampleSeed): whether to offer their removal, the
    // removal with its undo, and the user's choice to keep them.
    QFuture<bool> hasExamples();
    QFuture<ExampleSeed::Removed> removeExamples();
    QFuture<void> restoreExamples(const ExampleSeed::Removed& removed);
    QFuture<void> keepExamples();
    // Every operation into Documents/exports/operations-<local time>.csv; gives its full path.
    QFuture<QString> exportOperationsCsv();
    // Every operation as an Excel workbook, Documents/exports/operations-<local time>.xlsx.
    QFuture<QString> exportOperationsWorkbook();
    // The export builder's text: the table format for "csv", the text report otherwise.
    static QString generateExportString(const QString& format, const QList<Operation>& operations,
                                        const QMap<QString, bool>& columns);

    // The home section: the all-time totals; income and expense of the six months up to the
    // current one (oldest first); the expense (or income) of the month of `time` by category,
    // largest first, each with its share and colour. Everything in the base currency; a damaged row fails them.
    QFuture<DashboardSummary> getDashboardSummary();
    QFuture<QList<MonthlyVolume>> getMonthlyVolumes();
    QFuture<QList<CategoryShare>> getCategoryShares(const QDateTime& time, OperationKind kind = OperationKind::Expense);

    // Monthly templates: active first, then by day (1..28), then newest first; the base currency's
    // code is stored as NULL and the description trimmed (NULL when empty). The forecast adds the
    // active templates still due this month (today's included), converted, to the all-time balance.
    QFuture<QList<RecurringOperation>> getRecurringOperations();
    QFuture<qint64> addRecurringOperation(const NewRecurringOperationData& data);
    QFuture<int> updateRecurringOperation(qint64 id, const NewRecurringOperationData& data);
    QFuture<int> deleteRecurringOperation(qint64 id);
    QFuture<ForecastSummary> getForecastSummary();
    // The same from the summary of an earlier request, so a page that needs both scans the
    // ledger once.
    QFuture<ForecastSummary> getForecastSummary(const QFuture<DashboardSummary>& summary);

    // Taxes: the settings as they apply to one year (its figures the user's own, else the
    // law's), the report of one calendar year (computed afresh from the year's operations,
    // converted into the base currency) and its CSV file in Documents/exports, whose full path
    // the result gives. Saving keeps the figures under `settings.year`.
    QFuture<TaxSettings> getTaxSettings(int year);
    QFuture<void> saveTaxSettings(const TaxSettings& settings);
    // The first start's question on the home page answered: the regime chosen, or none for
    // "Позже"; it is not asked again either way.
    QFuture<void> answerRegimeQuestion(std::optional<TaxRegime> regime);
    QFuture<TaxReport> getTaxReport(int year);
    QFuture<QString> exportTaxReportCsv(int year);
    // The same report with the year's calendar as an Excel workbook, tax-report-<year>.xlsx.
    QFuture<QString> exportTaxReportWorkbook(int year);
    // The year's payments and notices in date order, from the same rows and settings as the report,
    // with the user's marks of payment (kept in app_settings; a damaged value marks nothing).
    QFuture<QList<TaxPayment>> getTaxCalendar(int year);
    // The home page's taxes, the year's report computed once: the report of `today`'s year and
    // the payment it names, the oldest unpaid one of this year's calendar and of last year's
    // payments that fall due this year (the year's tax, the 1 %), else the next notice; no payment
    // without a regime.
    QFuture<TaxOverview> getTaxOverview(QDate today);
    // The report's sections and then the calendar, into Documents/exports/tax-calendar-<year>.csv.
    QFuture<QString> exportTaxCalendarCsv(int year);
    // The same calendar for a calendar program, Documents/exports/tax-calendar-<year>.ics.
    QFuture<QString> exportTaxCalendarIcs(int year);
    // Marks a payment of the calendar paid, in place of an earlier mark of it; unmarking removes it.
    QFuture<void> markTaxPayment(const TaxPaymentMark& mark);
    QFuture<void> unmarkTaxPayment(const TaxPaymentMark& payment);
    // The figures of the year's УСН declaration; none under НПД or without a regime.
    QFuture<UsnDeclaration> getUsnDeclaration(int year);
    // The same figures as a PDF file at `path` (UsnDeclarationPdf), written through a temporary file.
    QFuture<void> saveUsnDeclarationPdf(int year, const QString& path);
    // The book of incomes and expenses of a year under УСН, in roubles (IncomeBookReader).
    QFuture<IncomeBook> getIncomeBook(int year);

    // Maintenance. The counts and the state of the file; copies of the database in
    // Documents/backups (newest name first); a restore checks the copy (BackupCheck), keeps the
    // live database as "…-before-restore.db" among the copies, then copies the chosen one into
    // the open connection. Every copy is a consistent snapshot taken through SQLite's online
    // backup, whatever another connection writes meanwhile, and goes through a temporary file,
    // so an interrupted one leaves nothing half-written.
    QFuture<DiagnosticInfo> getDiagnosticInfo();
    QFuture<QString> createDatabaseBackup();
    QFuture<QStringList> listBackups();
    // The same copies with their time, size and kind, for the backups page.
    QFuture<QList<BackupCopy>> getBackupCopies();
    // The backups folder in use, and a new choice of it ("" for the default); see BackupFiles.
    QFuture<QString> getBackupFolder();
    QFuture<void> setBackupFolder(const QString& path);
    // The restore gives the copy that keeps the database as it was before.
    QFuture<QString> restoreBackup(const QString& file);
    // The copy at the first start of a day when auto_backup is on (keeping the ten newest
    // automatic ones); the path made, if any. Issue it before any other request.
    QFuture<std::optional<QString>> runAutomaticBackup();
    // Removes what work cut short by a kill left on disk (BackupFiles::removeLeftovers).
    QFuture<void> removeLeftovers();

Q_SIGNALS:
    // A connection has been opened (emitted on the interface thread).
    void opened();

private:
    explicit AppDatabase(QObject* parent);
    Q_DISABLE_COPY_MOVE(AppDatabase)

    static QString _documentsDatabasePath();
    int _attemptForRequest();

    // Runs `job(SQLite::Database&)` on the worker with the open connection (AppDatabaseRun.h).
    template <typename Job> auto _run(Job job);
    // Runs `job(live file path)` on the worker for work on the file itself (copies); the job
    // closes and reopens the connection as it needs.
    template <typename Job> auto _runOnFile(Job job);
    // On the worker: the live database kept as "…-before-restore.db" (through the connection, or
    // as bytes when it no longer opens); the copy's path.
    QString _keepBeforeRestore(const QString& live, bool& keptAsBytes);

    static QPointer<AppDatabase> s_instance;

    QThreadPool m_pool;
    DatabaseConnection m_connection; // touched on the worker only
    QString m_path;                  // remembered path of the last open
    int m_lastAttempt = 0;
    int m_pendingAttempt = 0;    // the last open started, 0 once its outcome is known
    QFuture<void> m_pendingOpen; // that open
    bool m_open = false;         // whether the last open succeeded
};
