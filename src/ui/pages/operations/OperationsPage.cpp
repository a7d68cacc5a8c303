#include "OperationsPage.h"

#include "AddOperationPage.h"
#include "DateRangeDialog.h"
#include "ExportDialog.h"
#include "OperationFilters.h"
#include "async/FutureChain.h"
#include "async/JoinFutures.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "format/AppFormat.h"
#include "models/OperationSearch.h"
#include "pages/import/ImportPage.h"
#include "shell/KeyboardShortcuts.h"
#include "theme/IconFont.h"
#include "theme/Icons.h"
#include "widgets/Buttons.h"
#include "widgets/ClearButton.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/EmptyState.h"
#include "widgets/FileDialog.h"
#include "widgets/Notices.h"
#include "widgets/OperationListModel.h"
#include "widgets/OperationListView.h"
#include "widgets/PageStack.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QDate today()
{
    return Clock::now().date();
}

QDate monthStart(QDate day)
{
    return {day.year(), day.month(), 1};
}

QDate monthEnd(QDate day)
{
    return monthStart(day).addMonths(1).addDays(-1);
}
} // namespace

OperationsPage::OperationsPage(QWidget* parent) : AppPage(QStringLiteral("Операции"), parent)
{
    setObjectName(QStringLiteral("operationsPage"));
    m_search = _searchField();
    m_filters =
        new OperationFilters({[this](std::optional<OperationKind> kind) { _setKindFilter(kind); },
                              [this] { _setCurrentMonth(); }, [this] { _setPreviousMonth(); },
                              [this] { _setCurrentYear(); }, [this] { _pickRange(); }, [this] { _clearRange(); }});
    m_totals = new QLabel;
    m_totals->setObjectName(QStringLiteral("listTotals"));
    m_totals->setProperty("textRole", QStringLiteral("muted"));
    m_totals->setWordWrap(true);
    m_totals->hide();
    m_model = new OperationListModel(this);
    m_list = new OperationListView(m_model);
    // An operation no longer listed (the list changed meanwhile) is left alone.
    connect(m_list, &OperationListView::deleteRequested, this, [this](qint64 id) {
        if (const std::optional<Operation> op = m_model->find(id))
            _deleteOperation(*op);
    });
    connect(m_list, &OperationListView::editRequested, this, [this](qint64 id) {
        if (const std::optional<Operation> op = m_model->find(id))
            _openEditOperation(*op);
    });
    connect(m_list, &OperationListView::duplicateRequested, this, [this](qint64 id) {
        if (const std::optional<Operation> op = m_model->find(id))
            _openEditor(AddOperationPage::duplicateOf(*op));
    });
    setFillChild(m_list);
    QToolButton* add = Buttons::floating(Icons::add, QStringLiteral("Добавить"));
    add->setToolTip(KeyboardShortcuts::tip(QStringLiteral("Новая операция"), QKeySequence::New));
    add->setObjectName(QStringLiteral("addButton"));
    connect(add, &QToolButton::clicked, this, &OperationsPage::_openAddOperation);
    setFloatingButton(add);
    QToolButton* download = Buttons::icon(Icons::download, QStringLiteral("Скачать отчёт CSV"));
    download->setObjectName(QStringLiteral("exportButton"));
    download->setText(QStringLiteral("Экспорт"));
    connect(download, &QToolButton::clicked, this, &OperationsPage::_exportCsv);
    QToolButton* importButton =
        Buttons::icon(Icons::fileUpload,
                      KeyboardShortcuts::tip(QStringLiteral("Импорт выписки"), QKeySequence(Qt::CTRL | Qt::Key_I)));
    importButton->setObjectName(QStringLiteral("importButton"));
    importButton->setText(QStringLiteral("Импорт"));
    m_titleButtons = {importButton, download};
    connect(importButton, &QToolButton::clicked, this, &OperationsPage::_importStatement);
    auto* importShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this);
    connect(importShortcut, &QShortcut::activated, this, &OperationsPage::_importStatement);
    auto* actions = new QWidget;
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->addWidget(importButton);
    actionRow->addWidget(download);
    setAction(actions);

    _setRange(monthStart(today()), monthEnd(today()), false);
    _showLoading();
    _reload();
}

void OperationsPage::resizeEvent(QResizeEvent* event)
{
    AppPage::resizeEvent(event);
    // Their short labels where the title line has room; the icons alone, with their tooltips, where not.
    const bool wide = width() >= labelledButtonsFrom;
    for (QToolButton* button : m_titleButtons)
        button->setToolButtonStyle(wide ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}

OperationsPage::~OperationsPage()
{
    if (m_running)
        m_running->store(true); // nobody waits for it any more
}

QWidget* OperationsPage::_searchField()
{
    m_searchEdit = new QLineEdit;
    m_searchEdit->setObjectName(QStringLiteral("searchEdit"));
    m_searchEdit->setPlaceholderText(QStringLiteral("Поиск"));
    m_searchEdit->setToolTip(KeyboardShortcuts::tip(QStringLiteral("Поиск"), QKeySequence::Find));
    m_searchEdit->setAccessibleName(QStringLiteral("Поиск"));
    addClearButton(m_searchEdit);
    // The magnifier is a button to Qt: named, so that a screen reader does not read a blank one.
    m_searchEdit->addAction(IconFont::icon(Icons::search, QPalette::PlaceholderText), QLineEdit::LeadingPosition)
        ->setText(QStringLiteral("Поиск"));
    // A keystroke narrows the rows held or lists afresh; a listing it replaces is stopped on the
    // worker.
    connect(m_searchEdit, &QLineEdit::textChanged, this, [this] { _search(); });
    // Ctrl+F, from any section, is the shell's.
    setInitialFocus(m_searchEdit);
    return m_searchEdit;
}

QList<QWidget*> OperationsPage::_stayingChildren() const
{
    // The list is hidden while a card stands in its place, and its totals with it.
    return {m_search, m_filters, m_totals, m_list};
}

QString OperationsPage::_rangeLabel(const std::optional<QDate>& start, const std::optional<QDate>& end)
{
    const QString pattern = QStringLiteral("dd.MM.yyyy");
    if (start && end)
        return start->toString(pattern) + QStringLiteral(" - ") + end->toString(pattern);
    if (start)
        return QStringLiteral("С ") + start->toString(pattern);
    if (end)
        return QStringLiteral("До ") + end->toString(pattern);
    return QStringLiteral("Все даты");
}

void OperationsPage::_importStatement()
{
    FileDialog::askOpen(this, QStringLiteral("Импорт выписки"), QStringLiteral("Выписка (*.txt *.csv)"),
                        [this](const QString& file) {
                            auto* page = new ImportPage(file);
                            connect(page, &ImportPage::imported, this, &OperationsPage::_announceImport);
                            PageStack::open(this, page, [this](bool saved) {
                                if (saved)
                                    _reload();
                            });
                        });
}

void OperationsPage::_announceImport(const QList<qint64>& ids, QDate first, QDate last)
{
    // The list shows what was imported: a statement of last year would else sit outside this
    // month's list above "Пока нет операций". The period covers whole months around the rows.
    if (first.isValid() && (!m_start || !m_end || first < *m_start || last > *m_end))
        _setRange(QDate(first.year(), first.month(), 1), monthEnd(last), false);
    showNoticeWithAction(this, QStringLiteral("Импортировано: %1").arg(ids.size()), QStringLiteral("Отменить"),
                         [this, ids] {
                             deliver(
                                 this, AppDatabase::instance().deleteOperations(ids), [this](int) { _reload(); },
                                 [this](const QString& failure) {
                                     showFailureNotice(this, QStringLiteral("Не удалось отменить импорт: "), failure);
                                 });
                         });
}

void OperationsPage::_reload()
{
    if (m_running)
        m_running->store(true);
    m_running = std::make_shared<std::atomic_bool>(false);
    m_listedQuery.reset(); // what is shown no longer answers the filters
    AppDatabase& db = AppDatabase::instance();
    const QString query = m_searchEdit->text();
    // The totals of a long listing are added in the pool: a million rows take a while.
    using Listed = std::pair<OperationRows, OperationTotals>;
    const QFuture<Listed> listed =
        FutureChain::chainInPool(db.getOperationRows(_filter(), m_running), QThreadPool::globalInstance(),
                                 [](const OperationRows& rows) { return Listed(rows, OperationTotals::of(rows)); });
    _showNewest(joinFutures(listed, db.getBaseCurrency()), [this, query](const std::tuple<Listed, Currency>& loaded) {
        m_baseSymbol = std::get<1>(loaded).symbol;
        m_listedQuery = query;
        m_model->setOperations(std::get<0>(loaded).first);
        _showShown(std::get<0>(loaded).second);
    });
}

void OperationsPage::_search()
{
    // A keystroke that narrows the query filters the rows already listed: a ten-year ledger is
    // not read again for every letter. Anything else (a deletion, no rows listed yet) asks the
    // database.
    const QString query = m_searchEdit->text();
    if (!m_listedQuery || !OperationSearch::narrows(*m_listedQuery, query)) {
        _reload();
        return;
    }
    m_listedQuery = query;
    OperationTotals totals;
    m_model->showOnly(OperationSearch(query).narrow(m_model->listed(), m_model->shownPositions(), &totals));
    _showShown(totals);
}

OperationFilter OperationsPage::_filter() const
{
    OperationFilter filter;
    filter.kind = m_kind;
    filter.startDate = m_start;
    filter.endDate = m_end;
    filter.query = m_searchEdit->text();
    return filter;
}

void OperationsPage::_exportCsv()
{
    // Exactly what the filters select, read afresh, with the symbol of today's base currency.
    AppDatabase& db = AppDatabase::instance();
    const QFuture<Currency> base = db.getBaseCurrency();
    QFuture<QList<Operation>> operations = db.getOperations(_filter());
    const QFuture<std::pair<QList<Operation>, Currency>> both = FutureChain::chain(
        operations, [base](const QList<Operation>& listed) { return std::pair(listed, base.result()); });
    deliver(
        this, both,
        [this](const std::pair<QList<Operation>, Currency>& loaded) {
            ExportDialog::openOver(this, loaded.first, loaded.second);
        },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось подготовить выгрузку: "), failure);
        });
}

void OperationsPage::_showShown(const OperationTotals& totals)
{
    const bool empty = m_model->rowCount() == 0;
    m_totals->setText(totalsText(totals, m_baseSymbol));
    m_list->setVisible(!empty);
    m_totals->setVisible(!empty);
    if (!empty) {
        setChildren(_stayingChildren());
        return;
    }
    const QString query = m_searchEdit->text().trimmed();
    if (!query.isEmpty()) {
        auto* empty =
            new EmptyState(Icons::search, QStringLiteral("Ничего не найдено"),
                           QStringLiteral("По запросу «%1» операций нет. Измените запрос или период.").arg(query));
        setChildren(_stayingChildren() << empty);
        if (m_start || m_end)
            _offerAllPeriods(empty, query);
        return;
    }
    setChildren(_stayingChildren() << new EmptyState(Icons::receiptLong, QStringLiteral("Пока нет операций"),
                                                     QStringLiteral("Попробуйте изменить период или добавьте "
                                                                    "доход/расход.")));
}

void OperationsPage::_offerAllPeriods(EmptyState* empty, const QString& query)
{
    // What the period hides may be what the user looks for: say how much, one click to see it.
    OperationFilter everywhere = _filter();
    everywhere.startDate.reset();
    everywhere.endDate.reset();
    const QPointer<EmptyState> shown(empty);
    deliver(
        this, AppDatabase::instance().countOperations(everywhere),
        [this, shown, query](qint64 count) {
            if (!shown || count == 0 || m_searchEdit->text().trimmed() != query)
                return;
            shown->setMessage(QStringLiteral("В этом периоде по запросу «%1» операций нет, во всех периодах: %2.")
                                  .arg(query)
                                  .arg(count));
            shown->addAction(QStringLiteral("Искать во всех периодах"), [this] { _clearRange(); });
        },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось поискать в других периодах: "), failure);
        });
}

QString OperationsPage::totalsText(const OperationTotals& totals, const QString& baseSymbol)
{
    const qsizetype count = totals.count;
    return QStringLiteral("%1 %2 · доходы +%3 · расходы −%4")
        .arg(count)
        .arg(countForm(count, QStringLiteral("операция"), QStringLiteral("операции"), QStringLiteral("операций")),
             formatMoney(baseSymbol, totals.income), formatMoney(baseSymbol, totals.expense));
}

void OperationsPage::_showFilters()
{
    m_filters->showState(m_kind, _rangeLabel(m_start, m_end), m_start || m_end);
}

void OperationsPage::_setKindFilter(std::optional<OperationKind> kind)
{
    m_kind = kind;
    _showFilters();
    _reload();
}

void OperationsPage::_setRange(const std::optional<QDate>& start, const std::optional<QDate>& end, bool reload)
{
    m_start = start;
    m_end = end;
    _showFilters();
    if (reload)
        _reload();
}

void OperationsPage::_setCurrentMonth()
{
    _setRange(monthStart(today()), monthEnd(today()));
}

void OperationsPage::_setPreviousMonth()
{
    const QDate previous = monthStart(today()).addMonths(-1);
    _setRange(previous, monthEnd(previous));
}

void OperationsPage::_setCurrentYear()
{
    const int year = today().year();
    _setRange(QDate(year, 1, 1), QDate(year, 12, 31));
}

void OperationsPage::_pickRange()
{
    const int year = today().year();
    const QDate first = m_start && m_end ? *m_start : monthStart(today());
    const QDate last = m_start && m_end ? *m_end : today();
    DateRangeDialog::pick(this, QDate(year - 10, 1, 1), QDate(year + 2, 12, 31), first, last,
                          [this](QDate start, QDate end) { _setRange(start, end); });
}

void OperationsPage::_clearRange()
{
    _setRange(std::nullopt, std::nullopt);
}

void OperationsPage::_openAddOperation()
{
    _openEditor(new AddOperationPage);
}

void OperationsPage::_openEditOperation(const Operation& op)
{
    _openEditor(new AddOperationPage(op));
}

void OperationsPage::_openEditor(AddOperationPage* editor)
{
    const QPointer<AddOperationPage> open(editor); // still there when it reports its close
    PageStack::open(this, editor, [this, open](bool saved) {
        if (saved && open) {
            if (const std::optional<QVariantMap> before = open->storedBefore())
                showNoticeWithAction(this, QStringLiteral("Операция сохранена"), QStringLiteral("Отменить"),
                                     [this, row = *before] { _undoEdit(row); });
        }
        if (saved)
            _reload();
    });
}

void OperationsPage::_deleteOperation(const Operation& op)
{
    const QString description = op.description.value_or(QString());
    ConfirmDialog::ask(this, QStringLiteral("Удалить операцию?"), description.isEmpty() ? op.categoryName : description,
                       QStringLiteral("Удалить"), [this, op] { _delete(op); });
}

void OperationsPage::_delete(const Operation& op)
{
    // The row as stored comes first, so "Отменить" can put back exactly what was deleted.
    const auto failed = [this](const QString& failure) {
        showFailureNotice(this, QStringLiteral("Не удалось удалить операцию: "), failure);
    };
    deliver(
        this, AppDatabase::instance().getStoredOperation(op.id),
        [this, id = op.id, failed](const QVariantMap& row) {
            deliver(
                this, AppDatabase::instance().deleteOperation(id),
                [this, row](int) {
                    _reload();
                    showNoticeWithAction(this, QStringLiteral("Операция удалена"), QStringLiteral("Отменить"),
                                         [this, row] { _undoDelete(row); });
                },
                failed);
        },
        failed);
}

void OperationsPage::_undoEdit(const QVariantMap& row)
{
    deliver(
        this, AppDatabase::instance().revertOperation(row), [this] { _reload(); },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось отменить изменение: "), failure);
        });
}

void OperationsPage::_undoDelete(const QVariantMap& row)
{
    deliver(
        this, AppDatabase::instance().restoreOperation(row), [this] { _reload(); },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось вернуть операцию: "), failure);
        });
}
