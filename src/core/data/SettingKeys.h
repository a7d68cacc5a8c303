#pragma once

#include <QString>

// Keys of the app_settings table. Only theme_mode, pin_hash and pin_lock_mode are mirrored into
// the per-user preference store (LocalSettings).
namespace SettingKeys {
inline const QString themeMode = QStringLiteral("theme_mode");
inline const QString pinHash = QStringLiteral("pin_hash");
inline const QString pinLockMode = QStringLiteral("pin_lock_mode"); // "leave", "minimize", "idle"
inline const QString baseCurrency = QStringLiteral("base_currency");
inline const QString taxRegime = QStringLiteral("tax_regime");
inline const QString npdEnabled = QStringLiteral("npd_enabled");
inline const QString npdBonusRemaining = QStringLiteral("npd_bonus_remaining");
inline const QString ipInsuranceFixed = QStringLiteral("ip_insurance_fixed");
inline const QString npdLimit = QStringLiteral("npd_limit");
inline const QString usnLimit = QStringLiteral("usn_limit");
inline const QString taxYearFigures = QStringLiteral("tax_year_figures");             // JSON, see UserTaxFigures
inline const QString ipRegistrationDate = QStringLiteral("ip_registration_date");     // yyyy-MM-dd, or empty
inline const QString ipDeregistrationDate = QStringLiteral("ip_deregistration_date"); // yyyy-MM-dd, or empty
inline const QString taxpayerName = QStringLiteral("taxpayer_name");
inline const QString taxpayerInn = QStringLiteral("taxpayer_inn");
inline const QString oktmo = QStringLiteral("oktmo");
inline const QString taxPayments = QStringLiteral("tax_payments");            // JSON, see TaxPaymentMarks
inline const QString importRules = QStringLiteral("import_rules");            // JSON, see ImportRule
inline const QString importCsvLayouts = QStringLiteral("import_csv_layouts"); // JSON, see CsvMapping
inline const QString usnRates = QStringLiteral("usn_rates");                  // JSON, see UsnRates
inline const QString usnLosses = QStringLiteral("usn_losses");                // JSON, see UsnLosses
inline const QString importAccounts = QStringLiteral("import_accounts");      // JSON, see ImportAccounts
inline const QString ownDetails = QStringLiteral("own_details");              // JSON, see OwnDetailsTable
inline const QString invoicePayments = QStringLiteral("invoice_payments");    // JSON, see InvoicePaymentChoices
inline const QString exampleRows = QStringLiteral("example_rows");            // each seeded row as it was seeded
inline const QString examplesKept = QStringLiteral("examples_kept");          // "1": the seeded examples stay, unasked
inline const QString regimeAsked = QStringLiteral("regime_asked"); // "1": the first start's question answered
inline const QString autoBackup = QStringLiteral("auto_backup");   // "1": a copy at the first start of a day
} // namespace SettingKeys
