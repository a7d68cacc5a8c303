#include "ImportPage.h"

#include "ImportChoiceDelegate.h"
#include "ImportTableModel.h"
#include "async/AppError.h"
#include "async/Deliver.h"
#include "async/JoinFutures.h"
#include "data/AppDatabase.h"
#include "data/SettingKeys.h"
#include "format/AppFormat.h"
#include "import/BankStatementParser.h"
#include "import/ImportPlanner.h"
#include "theme/Icons.h"
#include "widgets/Buttons.h"
#include "widgets/Card.h"
#include "widgets/Notices.h"

#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// Read and parsed off the interface thread: a statement may be tens of megabytes.
BankStatement readStatement(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Не удалось открыть файл: ") + file.errorString());
    return BankStatementParser::parse(file.readAll());
}
} // namespace

ImportPage::ImportPage(const QString& file, QWidget* parent)
    : AppPage(QStringLiteral("Импорт выписки"), parent), m_file(file)
{
    setObjectName(QStringLiteral("importPage"));
    auto* importShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(importShortcut, &QShortcut::activated, this, &ImportPage::_import);
    _showLoading();
    _reload();
}

ImportPage::~ImportPage() = default;

void ImportPage::_reload()
{
    deliver(
        this, QtConcurrent::run([path = m_file] { return readStatement(path); }),
        [this](const BankStatement& statement) { _plan(statement); },
        [this](const QString& failure) { _showLoadError(failure); });
}

void ImportPage::_plan(const BankStatement& statement)
{
    AppDatabase& db = AppDatabase::instance();
    OperationFilter range;
    for (const BankDocument& d : statement.documents) {
        if (!range.startDate || d.date < *range.startDate)
            range.startDate = d.date;
        if (!range.endDate || d.date > *range.endDate)
            range.endDate = d.date;
    }
    using Parts = std::tuple<QList<Project>, QList<Category>, QList<Category>, Currency, std::optional<QString>,
                             QList<Operation>>;
    _showNewest(
        joinFutures(db.getProjects(), db.getCategories(OperationKind::Income), db.getCategories(OperationKind::Expense),
                    db.getBaseCurrency(), db.getSetting(SettingKeys::importRules),
                    statement.documents.isEmpty() ? QtFuture::makeReadyFuture(QList<Operation>())
                                                  : db.getOperations(range)),
        [this, statement](const Parts& parts) {
            const auto& [projects, incomes, expenses, base, rules, operations] = parts;
            QList<ImportPlanner::Existing> existing;
            for (const Operation& op : operations)
                existing.append({op.operationDate, op.kind, op.amount, op.description.value_or(QString())});
            ImportPlanner::Reference reference{projects, incomes, expenses, base.code};
            const QList<ImportCandidate> plan =
                ImportPlanner::plan(statement, ImportRule::fromJson(rules.value_or(QString())), reference, existing);
            _show(new ImportTableModel(plan, reference, this), statement);
        });
}

void ImportPage::_show(ImportTableModel* model, const BankStatement& statement)
{
    delete m_model;
    m_model = model;
    auto* card = new Card;
    card->setObjectName(QStringLiteral("importSummary"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 16, 20, 16);
    auto* account = new QLabel(QStringLiteral("Счёт: %1 · период %2 – %3")
                                   .arg(statement.ownAccounts.join(QStringLiteral(", ")),
                                        statement.periodStart.toString(QStringLiteral("dd.MM.yyyy")),
                                        statement.periodEnd.toString(QStringLiteral("dd.MM.yyyy"))),
                               card);
    account->setObjectName(QStringLiteral("importAccount"));
    account->setWordWrap(true);
    m_totals = new QLabel(card);
    m_totals->setObjectName(QStringLiteral("importTotals"));
    m_importButton = Buttons::filled(QString(), Icons::download, card);
    m_importButton->setObjectName(QStringLiteral("importButton"));
    connect(m_importButton, &QPushButton::clicked, this, &ImportPage::_import);
    layout->addWidget(account);
    layout->addWidget(m_totals);
    layout->addWidget(m_importButton);

    m_table = new QTableView;
    m_table->setObjectName(QStringLiteral("importTable"));
    m_table->setModel(model);
    m_table->setItemDelegateForColumn(ImportTableModel::ProjectColumn, new ImportChoiceDelegate(m_table));
    m_table->setItemDelegateForColumn(ImportTableModel::CategoryColumn, new ImportChoiceDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(ImportTableModel::Purpose, QHeaderView::Stretch);
    m_table->installEventFilter(this);
    connect(model, &ImportTableModel::selectionChanged, this, &ImportPage::_showTotals);
    setFillChild(m_table);
    setChildren({card, m_table});
    m_table->show();
    m_table->resizeColumnsToContents();
    m_table->horizontalHeader()->setSectionResizeMode(ImportTableModel::Purpose, QHeaderView::Stretch);
    m_table->setFocus();
    _showTotals();
}

void ImportPage::_showTotals()
{
    const QString rouble = QStringLiteral("₽");
    m_totals->setText(QStringLiteral("Выбрано: доходы %1, расходы %2")
                          .arg(formatMoney(rouble, m_model->selectedTotal(OperationKind::Income)),
                               formatMoney(rouble, m_model->selectedTotal(OperationKind::Expense))));
    const qsizetype count = m_model->selected().size();
    m_importButton->setText(QStringLiteral("Импортировать %1 операций").arg(count));
    m_importButton->setEnabled(count > 0);
}

void ImportPage::_import()
{
    if (!m_model || m_model->selected().isEmpty() || !m_importButton->isEnabled())
        return;
    m_importButton->setEnabled(false);
    deliver(
        this, AppDatabase::instance().importOperations(m_model->selected()),
        [this](const QList<qint64>& ids) {
            Q_EMIT imported(ids);
            closePage(true);
        },
        [this](const QString& failure) {
            m_importButton->setEnabled(true);
            showFailureNotice(this, QStringLiteral("Не удалось импортировать: "), failure);
        });
}

bool ImportPage::eventFilter(QObject* watched, QEvent* event)
{
    // Space ticks the current row, Enter edits its cell.
    // Keys an open editor passes up (the table no longer has the focus) are its own business.
    if (watched == m_table && event->type() == QEvent::KeyPress && m_table->hasFocus()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = m_table->currentIndex();
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && current.isValid()) {
            m_model->toggle(current.row());
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier &&
            current.isValid() && (current.flags() & Qt::ItemIsEditable)) {
            m_table->edit(current);
            return true;
        }
    }
    return AppPage::eventFilter(watched, event);
}
