#include "ImportPage.h"

#include "CsvMappingDialog.h"
#include "ImportChoiceDelegate.h"
#include "ImportRulesPage.h"
#include "ImportTableModel.h"
#include "async/AppError.h"
#include "async/Deliver.h"
#include "data/AppDatabase.h"
#include "data/SettingKeys.h"
#include "format/AppFormat.h"
#include "import/CsvStatementBuilder.h"
#include "import/ImportLinks.h"
#include "import/ImportPlanner.h"
#include "import/StatementFile.h"
#include "theme/Icons.h"
#include "widgets/Buttons.h"
#include "widgets/Card.h"
#include "widgets/DropDownBox.h"
#include "widgets/FlowLayout.h"
#include "widgets/Notices.h"
#include "widgets/PageStack.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <memory>

namespace {
QString summaryOf(const BankStatement& statement, const QString& file)
{
    QString text = statement.ownAccounts.isEmpty()
                       ? QStringLiteral("Файл: ") + QFileInfo(file).fileName()
                       : QStringLiteral("Счёт: ") + statement.ownAccounts.join(QStringLiteral(", "));
    if (statement.periodStart.isValid() && statement.periodEnd.isValid())
        text += QStringLiteral(" · период %1 – %2")
                    .arg(statement.periodStart.toString(QStringLiteral("dd.MM.yyyy")),
                         statement.periodEnd.toString(QStringLiteral("dd.MM.yyyy")));
    return text;
}
} // namespace

ImportPage::ImportPage(const QString& file, QWidget* parent)
    : AppPage(QStringLiteral("Импорт выписки"), parent), m_file(file)
{
    setObjectName(QStringLiteral("importPage"));
    setMaxContentWidth(1440); // nine columns: the purpose needs the room
    auto* importShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(importShortcut, &QShortcut::activated, this, &ImportPage::_import);
    _showLoading();
    _reload();
}

ImportPage::~ImportPage() = default;

void ImportPage::_reload()
{
    // Read and parsed off the interface thread: a statement may be tens of megabytes.
    deliver(
        this, QtConcurrent::run([path = m_file] { return StatementFile::read(path); }),
        [this](const StatementFile& file) {
            if (file.statement)
                _plan(*file.statement);
            else
                _mapColumns(*file.table);
        },
        [this](const QString& failure) { _showLoadError(failure); });
}

void ImportPage::_mapColumns(const CsvTable& table)
{
    m_csv = table;
    m_csvComplete = true;
    _showNewest(AppDatabase::instance().getSetting(SettingKeys::importCsvLayouts),
                [this](const std::optional<QString>& stored) {
                    m_layouts = stored.value_or(QString());
                    const auto kept = CsvMapping::forLayout(m_layouts, m_csv->headerLine, int(m_csv->header.size()));
                    if (kept)
                        _build(*kept);
                    else
                        _askColumns(CsvMapping::guess(m_csv->header), [this] { closePage(false); });
                });
}

void ImportPage::_askColumns(const CsvMapping& initial, std::function<void()> onCancelled)
{
    CsvMappingDialog::ask(
        this, *m_csv, initial,
        [this](const CsvMapping& mapping) {
            _showLoading();
            _build(mapping);
        },
        std::move(onCancelled));
}

void ImportPage::_build(const CsvMapping& mapping)
{
    // A mapping is kept only once every row reads with it: a wrong choice is asked again. The rows
    // go to the builder, which lets each go once read (a large export would otherwise be held
    // twice, as a table and as payments); only the dialog's preview stays, and another mapping
    // reads the file again.
    QFuture<BankStatement> built;
    if (m_csvComplete) {
        auto table = std::make_shared<CsvTable>(std::move(*m_csv));
        m_csv = CsvTable{table->headerLine, table->header,
                         table->rows.first(std::min<qsizetype>(CsvMappingDialog::previewRows, table->rows.size())),
                         table->separator};
        m_csvComplete = false;
        built = QtConcurrent::run([table, mapping] { return CsvStatementBuilder::build(std::move(*table), mapping); });
    } else {
        built = QtConcurrent::run([path = m_file, mapping] {
            StatementFile file = StatementFile::read(path);
            if (!file.table)
                throw AppError(QStringLiteral("Файл изменился: это больше не таблица CSV"));
            return CsvStatementBuilder::build(std::move(*file.table), mapping);
        });
    }
    deliver(
        this, built,
        [this, mapping](const BankStatement& statement) {
            _keepMapping(mapping);
            _plan(statement);
        },
        [this](const QString& failure) { _showLoadError(failure); });
}

void ImportPage::_keepMapping(const CsvMapping& mapping)
{
    m_mapping = mapping;
    if (CsvMapping::forLayout(m_layouts, m_csv->headerLine, int(m_csv->header.size())) == mapping)
        return;
    m_layouts = CsvMapping::withLayout(m_layouts, m_csv->headerLine, mapping);
    deliver(
        this, AppDatabase::instance().setSetting(SettingKeys::importCsvLayouts, m_layouts), [] {},
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось запомнить столбцы: "), failure);
        });
}

void ImportPage::_plan(const BankStatement& statement)
{
    _showNewest(AppDatabase::instance().planImport(statement), [this](const ImportPlan& plan) {
        m_rules = plan.rules;
        auto* model = new ImportTableModel(plan.statement, plan.candidates, plan.reference, this);
        model->setLinks(plan.clients, plan.unpaidInvoices);
        _show(model, plan);
    });
}

void ImportPage::_show(ImportTableModel* model, const ImportPlan& plan)
{
    delete m_model;
    m_model = model;
    QWidget* card = _summaryCard(plan);
    m_table = _table(model);
    setFillChild(m_table);
    setChildren({card, m_table});
    m_table->show();
    m_table->resizeColumnsToContents();
    // The purpose takes what the other columns leave; a long counterparty name is cut, not the purpose.
    m_table->setColumnWidth(ImportTableModel::Counterparty,
                            std::min(m_table->columnWidth(ImportTableModel::Counterparty), 220));
    m_table->horizontalHeader()->setSectionResizeMode(ImportTableModel::Purpose, QHeaderView::Stretch);
    m_table->setFocus();
    if (model->rowCount() > 0)
        m_table->setCurrentIndex(model->index(0, ImportTableModel::Tick));
    _showTotals();
    _showCurrent();
    _showFlags();
}

void ImportPage::_showFlags()
{
    int unruled = 0;
    int known = 0;
    int transfers = 0;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const ImportCandidate& c = m_model->candidate(row);
        unruled += c.needsAttention;
        known += c.duplicate;
        transfers += c.direction == BankDocument::Direction::Transfer;
    }
    QStringList parts;
    if (unruled > 0)
        parts << QStringLiteral("без правила: %1 (подсвечены, проверьте проект и категорию)").arg(unruled);
    if (known > 0)
        parts << QStringLiteral("уже в журнале: %1").arg(known);
    if (transfers > 0)
        parts << QStringLiteral("переводы между своими счетами: %1").arg(transfers);
    if (m_model->rowCount() == 0)
        parts << QStringLiteral("в выписке нет платежей");
    QString text = parts.join(QStringLiteral(" · "));
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    m_flags->setText(text);
    m_flags->setVisible(!text.isEmpty());
}

QTableView* ImportPage::_table(ImportTableModel* model)
{
    auto* table = new QTableView;
    table->setObjectName(QStringLiteral("importTable"));
    table->setModel(model);
    table->setItemDelegateForColumn(ImportTableModel::ProjectColumn, new ImportChoiceDelegate(table));
    table->setItemDelegateForColumn(ImportTableModel::CategoryColumn, new ImportChoiceDelegate(table));
    table->setItemDelegateForColumn(ImportTableModel::InvoiceColumn, new ImportChoiceDelegate(table));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->installEventFilter(this);
    connect(model, &ImportTableModel::selectionChanged, this, &ImportPage::_showTotals);
    connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &ImportPage::_showCurrent);
    connect(model, &ImportTableModel::dataChanged, this, &ImportPage::_showCurrent);
    connect(model, &ImportTableModel::dataChanged, this, &ImportPage::_showFlags);
    return table;
}

QWidget* ImportPage::_summaryCard(const ImportPlan& plan)
{
    auto* card = new Card;
    card->setObjectName(QStringLiteral("importSummary"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 16, 20, 16);
    // Wrapped in a narrow window: the counts of the last line are what the user checks.
    auto* account = new QLabel(summaryOf(plan.statement, m_file), card);
    account->setObjectName(QStringLiteral("importAccount"));
    m_totals = new QLabel(QString(), card);
    m_totals->setObjectName(QStringLiteral("importTotals"));
    m_flags = new QLabel(QString(), card);
    m_flags->setObjectName(QStringLiteral("importFlags"));
    for (QLabel* label : {account, m_totals, m_flags})
        label->setWordWrap(true);
    m_flags->setProperty("textRole", QStringLiteral("muted"));
    layout->addWidget(account);
    layout->addWidget(_accountRow(plan, card));
    layout->addWidget(m_totals);
    layout->addWidget(m_flags);

    auto* buttons = new QWidget(card);
    auto* flow = new FlowLayout(buttons, 8); // the buttons wrap in a narrow window
    flow->setContentsMargins(0, 4, 0, 0);
    m_importButton = Buttons::filled(QString(), Icons::download, buttons);
    m_importButton->setObjectName(QStringLiteral("importButton"));
    m_importButton->setToolTip(QStringLiteral("Импортировать отмеченные (Ctrl+Enter)")); // Qt would say "Return"
    connect(m_importButton, &QPushButton::clicked, this, &ImportPage::_import);
    m_rememberButton = Buttons::outlined(QString(), Icons::bookmark, buttons);
    m_rememberButton->setObjectName(QStringLiteral("rememberButton"));
    connect(m_rememberButton, &QPushButton::clicked, this, &ImportPage::_remember);
    auto* rules = Buttons::text(QStringLiteral("Правила"), Icons::tune, buttons);
    rules->setObjectName(QStringLiteral("rulesButton"));
    rules->setToolTip(QStringLiteral("Правила импорта: что запомнено и для чего"));
    connect(rules, &QPushButton::clicked, this, &ImportPage::_openRules);
    m_clientButton = Buttons::text(QStringLiteral("В контрагенты"), Icons::business, buttons);
    m_clientButton->setObjectName(QStringLiteral("addClientButton"));
    m_clientButton->setToolTip(QStringLiteral("Добавить контрагента этой строки: название, ИНН, КПП, счёт и БИК из "
                                              "выписки; в следующих выписках он найдётся по ИНН"));
    connect(m_clientButton, &QPushButton::clicked, this, &ImportPage::_addClient);
    flow->addWidget(m_importButton);
    flow->addWidget(m_rememberButton);
    flow->addWidget(m_clientButton);
    flow->addWidget(rules);
    if (m_csv) {
        auto* columns = Buttons::text(QStringLiteral("Столбцы"), Icons::tableChart, buttons);
        columns->setObjectName(QStringLiteral("columnsButton"));
        columns->setToolTip(QStringLiteral("Выбрать заново, в каких столбцах дата, сумма и описание"));
        connect(columns, &QPushButton::clicked, this, [this] { _askColumns(m_mapping, [] {}); });
        flow->addWidget(columns);
    }
    layout->addWidget(buttons);
    return card;
}

QWidget* ImportPage::_accountRow(const ImportPlan& plan, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    auto* label = new QLabel(QStringLiteral("Счёт"), row);
    m_accountChoice = new DropDownBox(row);
    m_accountChoice->setObjectName(QStringLiteral("importAccountChoice"));
    m_accountChoice->addItem(QStringLiteral("Без счёта"));
    for (const Account& account : plan.accounts)
        m_accountChoice->addItem(account.name, account.id);
    m_accountChoice->setCurrentIndex(plan.account ? std::max(0, m_accountChoice->findData(*plan.account)) : 0);
    m_accountChoice->setToolTip(plan.accountKey.isEmpty()
                                    ? QStringLiteral("Счёт, на который запишутся платежи")
                                    : QStringLiteral("Счёт, на который запишутся платежи; для выписок по счёту "
                                                     "%1 он будет предложен снова")
                                          .arg(plan.accountKey));
    label->setBuddy(m_accountChoice);
    m_accountKey = plan.accountKey;
    layout->addWidget(label);
    layout->addWidget(m_accountChoice);
    layout->addStretch();
    return row;
}

std::optional<qint64> ImportPage::_chosenAccount() const
{
    const QVariant id = m_accountChoice->currentData();
    return id.isValid() ? std::optional(id.toLongLong()) : std::nullopt;
}

void ImportPage::_showCurrent()
{
    const QModelIndex current = m_table->currentIndex();
    const QString text = current.isValid() ? m_model->ruleText(current.row()) : QString();
    const QString shown = m_rememberButton->fontMetrics().elidedText(text, Qt::ElideRight, 260);
    m_rememberButton->setText(QStringLiteral("Запомнить для «%1»").arg(shown));
    m_rememberButton->setToolTip(
        QStringLiteral("Следующие выписки получат проект и категорию этой строки, если в назначении или у "
                       "контрагента есть «%1»")
            .arg(text));
    m_rememberButton->setVisible(!text.isEmpty());
    m_clientButton->setVisible(
        current.isValid() && !m_model->hasClient(current.row()) &&
        !m_model->data(m_model->index(current.row(), ImportTableModel::Counterparty), Qt::DisplayRole)
             .toString()
             .trimmed()
             .isEmpty());
}

void ImportPage::_addClient()
{
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    Client client = ImportLinks::clientOf(m_model->candidate(row), m_model->document(row));
    m_clientButton->setEnabled(false);
    deliver(
        this, AppDatabase::instance().addClient(client),
        [this, client, row](qint64 id) mutable {
            m_clientButton->setEnabled(true);
            client.id = id;
            if (row < m_model->rowCount())
                m_model->addClient(client, row);
            showNotice(this, QStringLiteral("Контрагент добавлен: ") + client.name);
        },
        [this](const QString& failure) {
            m_clientButton->setEnabled(true);
            showFailureNotice(this, QStringLiteral("Не удалось добавить контрагента: "), failure);
        });
}

void ImportPage::_openRules()
{
    // A deleted rule changes the next import, not this preview; "Запомнить" must not bring it back.
    auto* page = new ImportRulesPage;
    connect(page, &ImportRulesPage::rulesChanged, this, [this](const QList<ImportRule>& rules) { m_rules = rules; });
    PageStack::open(this, page, [](bool) {});
}

void ImportPage::_remember()
{
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    const ImportCandidate& c = m_model->candidate(row);
    const ImportRule rule{m_model->ruleText(row), c.projectId, c.categoryId, QString()};
    // First in the list, so it wins over older rules that match the same payments.
    QList<ImportRule> rules = m_rules;
    rules.prepend(rule);
    m_rememberButton->setEnabled(false);
    deliver(
        this, AppDatabase::instance().setSetting(SettingKeys::importRules, ImportRule::toJson(rules)),
        [this, rules, rule, row] {
            m_rules = rules;
            m_model->applyRule(rule, row);
            m_rememberButton->setEnabled(true);
            showNotice(this, QStringLiteral("Правило сохранено: «%1»").arg(rule.text));
        },
        [this](const QString& failure) {
            m_rememberButton->setEnabled(true);
            showFailureNotice(this, QStringLiteral("Не удалось сохранить правило: "), failure);
        });
}

void ImportPage::_showTotals()
{
    const QString rouble = QStringLiteral("₽");
    const ImportTableModel::Selection selection = m_model->selection();
    m_totals->setText(QStringLiteral("Выбрано: доходы %1, расходы %2")
                          .arg(formatMoney(rouble, selection.income), formatMoney(rouble, selection.expense)));
    m_importButton->setText(QStringLiteral("Импортировать %1 операций").arg(selection.count));
    m_importButton->setEnabled(selection.count > 0);
}

void ImportPage::_import()
{
    if (!m_model || m_model->selection().count == 0 || !m_importButton->isEnabled())
        return;
    m_importButton->setEnabled(false);
    const QList<NewOperationData> rows = m_model->selected();
    QDate first;
    QDate last;
    for (const NewOperationData& row : rows) {
        first = first.isValid() ? std::min(first, row.date) : row.date;
        last = last.isValid() ? std::max(last, row.date) : row.date;
    }
    deliver(
        this, AppDatabase::instance().importStatement(rows, m_accountKey, _chosenAccount()),
        [this, first, last](const QList<qint64>& ids) {
            Q_EMIT imported(ids, first, last);
            closePage(true);
        },
        [this](const QString& failure) {
            m_importButton->setEnabled(true);
            showFailureNotice(this, QStringLiteral("Не удалось импортировать: "), failure);
        });
}

bool ImportPage::eventFilter(QObject* watched, QEvent* event)
{
    // Space ticks the current row, Enter edits its cell (or its category).
    // Keys an open editor passes up (the table no longer has the focus) are its own business.
    if (watched == m_table && event->type() == QEvent::KeyPress && m_table->hasFocus()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = m_table->currentIndex();
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && current.isValid()) {
            m_model->toggle(current.row());
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier &&
            current.isValid()) {
            // On a cell that is not editable, Enter edits the row's category.
            const QModelIndex target = (current.flags() & Qt::ItemIsEditable)
                                           ? current
                                           : m_model->index(current.row(), ImportTableModel::CategoryColumn);
            m_table->setCurrentIndex(target);
            m_table->edit(target);
            return true;
        }
    }
    return AppPage::eventFilter(watched, event);
}
