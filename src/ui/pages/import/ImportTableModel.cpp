#include "ImportTableModel.h"

#include "format/AppFormat.h"
#include "import/ImportLinks.h"
#include "theme/Theme.h"

ImportTableModel::ImportTableModel(BankStatement statement, QList<ImportCandidate> candidates,
                                   ImportPlanner::Reference reference, QObject* parent)
    : QAbstractTableModel(parent), m_statement(std::move(statement)), m_candidates(std::move(candidates)),
      m_reference(std::move(reference))
{
    for (const Project& project : m_reference.projects)
        m_projectNames.insert(project.id, project.name);
    for (const Category& category : m_reference.incomeCategories + m_reference.expenseCategories)
        m_categoryNames.insert(category.id, category.name);
}

ImportTableModel::~ImportTableModel() = default;

int ImportTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_candidates.size());
}

int ImportTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ImportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char16_t* const titles[] = {u"",           u"Дата",   u"Тип",       u"Сумма",      u"Контрагент",
                                             u"Назначение", u"Проект", u"Категория", u"Плательщик", u"Оплата счёта"};
    return QString::fromUtf16(titles[section]);
}

QList<std::pair<QString, qint64>> ImportTableModel::choices(int row, int column) const
{
    QList<std::pair<QString, qint64>> list;
    if (column == InvoiceColumn) {
        list.append({QStringLiteral("Без счёта"), 0});
        for (const Invoice& invoice : m_unpaid)
            list.append({_invoiceTitle(invoice), invoice.id});
        return list;
    }
    if (column == ProjectColumn) {
        for (const Project& project : m_reference.projects)
            list.append({project.name, project.id});
        return list;
    }
    // Only the row's own kind.
    for (const Category& category : m_reference.categories(m_candidates[row].kind))
        list.append({category.name, category.id});
    return list;
}

QVariant ImportTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const ImportCandidate& c = m_candidates[index.row()];
    if (role == Qt::CheckStateRole && index.column() == Tick)
        return c.selected ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::ForegroundRole &&
        (c.duplicate || c.budgetPayment || c.ownTransfer || c.direction == BankDocument::Direction::Transfer ||
         c.direction == BankDocument::Direction::Unknown))
        return Theme::current().mutedText;
    if (role == Qt::BackgroundRole && c.needsAttention &&
        (index.column() == ProjectColumn || index.column() == CategoryColumn)) {
        QColor tint = Theme::current().warning;
        tint.setAlphaF(0.15f);
        return tint;
    }
    if (role == Qt::ToolTipRole) {
        if (c.duplicate)
            return QStringLiteral("Уже есть в журнале");
        if (c.direction == BankDocument::Direction::Transfer)
            return QStringLiteral("Перевод между своими счетами");
        if (c.foreignCurrency)
            return QStringLiteral("Операция в %1: журнал примет её в рублях, проверьте сумму")
                .arg(_document(c).currency);
        if (_document(c).declined)
            return QStringLiteral("Банк отклонил операцию: деньги не списаны и не зачислены");
        if (c.budgetPayment)
            return QStringLiteral("Налог или взносы: приложение уже учитывает их в расчёте налога, как расход они "
                                  "уменьшили бы базу дважды");
        if (c.ownTransfer)
            return QStringLiteral("Перевод себе: собственные деньги предпринимателя — не расход");
        if (c.needsAttention)
            return QStringLiteral("Нет правила: проверьте проект и категорию");
        return {};
    }
    if (role == Qt::AccessibleTextRole && index.column() == Tick) // a screen reader's name for the box
        return QStringLiteral("Импортировать");
    if (role == Qt::EditRole && index.column() == InvoiceColumn)
        return c.invoiceId.value_or(0);
    if (role == Qt::EditRole && index.column() == ProjectColumn)
        return c.projectId;
    if (role == Qt::EditRole && index.column() == CategoryColumn)
        return c.categoryId;
    if (role == Qt::TextAlignmentRole && index.column() == Amount)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Date: // the day the money moved, as stored
        return c.date.toString(QStringLiteral("dd.MM.yyyy"));
    case Direction:
        // What keeps a row unticked is said on the row itself, not only counted in the summary.
        if (c.duplicate)
            return QStringLiteral("Уже в журнале");
        if (c.budgetPayment)
            return QStringLiteral("Налог/взносы");
        if (c.ownTransfer)
            return QStringLiteral("Перевод себе");
        switch (c.direction) {
        case BankDocument::Direction::Income:
            return QStringLiteral("Доход");
        case BankDocument::Direction::Expense:
            return QStringLiteral("Расход");
        case BankDocument::Direction::Transfer:
            return QStringLiteral("Перевод");
        case BankDocument::Direction::Unknown:
            return QStringLiteral("—");
        }
        return {};
    case Amount:
        // A row in another currency shows its own: it would be stored as roubles only if ticked.
        return c.foreignCurrency ? formatMoney(_document(c).currency, c.amount)
                                 : formatMoney(QStringLiteral("₽"), c.amount);
    case Counterparty:
        // The client as the user keeps it, else the statement's name.
        return c.clientId ? m_clientNames.value(*c.clientId, _counterparty(c)) : _counterparty(c);
    case Purpose:
        return _document(c).purpose;
    case ProjectColumn:
        return m_projectNames.value(c.projectId, QStringLiteral("—"));
    case CategoryColumn:
        return m_categoryNames.value(c.categoryId, QStringLiteral("—"));
    case Payer:
        return c.payerType && c.kind == OperationKind::Income ? label(*c.payerType) : QString();
    case InvoiceColumn:
        if (c.kind != OperationKind::Income)
            return QString();
        for (const Invoice& invoice : m_unpaid) {
            if (c.invoiceId == invoice.id)
                return _invoiceTitle(invoice);
        }
        return QStringLiteral("—");
    default:
        return {};
    }
}

bool ImportTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    ImportCandidate& c = m_candidates[index.row()];
    if (role == Qt::CheckStateRole && index.column() == Tick) {
        c.selected = value.toInt() == Qt::Checked;
    } else if (role == Qt::EditRole && index.column() == InvoiceColumn && c.kind == OperationKind::Income) {
        _payInvoice(index.row(), value.toLongLong());
        return true;
    } else if (role == Qt::EditRole && index.column() == ProjectColumn) {
        c.projectId = value.toLongLong();
        c.needsAttention = false; // chosen by hand: a rule made later leaves it be
    } else if (role == Qt::EditRole && index.column() == CategoryColumn) {
        c.categoryId = value.toLongLong();
        c.needsAttention = false;
    } else {
        return false;
    }
    _changed(index.row());
    Q_EMIT selectionChanged();
    return true;
}

void ImportTableModel::_changed(int row)
{
    Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

QString ImportTableModel::_counterparty(const ImportCandidate& c) const
{
    return c.kind == OperationKind::Income ? _document(c).payerName : _document(c).payeeName;
}

QString ImportTableModel::_invoiceTitle(const Invoice& invoice)
{
    return QStringLiteral("№ %1 от %2").arg(invoice.number).arg(invoice.date.toString(QStringLiteral("dd.MM.yyyy")));
}

void ImportTableModel::_payInvoice(int row, qint64 invoiceId)
{
    // An invoice is paid by one payment: another row that had it gives it up.
    for (int other = 0; other < m_candidates.size(); ++other) {
        if (other != row && invoiceId != 0 && m_candidates[other].invoiceId == invoiceId) {
            m_candidates[other].invoiceId.reset();
            _changed(other);
        }
    }
    m_candidates[row].invoiceId = invoiceId != 0 ? std::optional(invoiceId) : std::nullopt;
    _changed(row);
}

void ImportTableModel::setLinks(const QList<Client>& clients, const QList<Invoice>& unpaid)
{
    for (const Client& client : clients)
        m_clientNames.insert(client.id, client.name);
    m_unpaid = unpaid;
}

void ImportTableModel::addClient(const Client& client, int row)
{
    m_clientNames.insert(client.id, client.name);
    const QString inn = ImportLinks::counterpartyInn(m_candidates[row], _document(m_candidates[row]));
    for (int other = 0; other < m_candidates.size(); ++other) {
        ImportCandidate& c = m_candidates[other];
        const bool same = other == row || (!inn.isEmpty() && ImportLinks::counterpartyInn(c, _document(c)) == inn);
        if (same && !c.clientId) {
            c.clientId = client.id;
            _changed(other);
        }
    }
}

QString ImportTableModel::ruleText(int row) const
{
    const ImportCandidate& c = m_candidates[row];
    const QString counterparty = _counterparty(c).simplified();
    return counterparty.isEmpty() ? _document(c).purpose.simplified() : counterparty;
}

void ImportTableModel::applyRule(const ImportRule& rule, int source)
{
    for (int row = 0; row < m_candidates.size(); ++row) {
        ImportCandidate& c = m_candidates[row];
        const bool matches = c.needsAttention && ImportPlanner::fits(rule, c.kind, m_reference) &&
                             ImportRule::firstMatch({rule}, _document(c).purpose, _counterparty(c));
        if (row != source && !matches)
            continue;
        c.projectId = rule.projectId;
        c.categoryId = rule.categoryId;
        c.needsAttention = false;
        _changed(row);
    }
}

Qt::ItemFlags ImportTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags base = QAbstractTableModel::flags(index);
    if (index.column() == Tick)
        return base | Qt::ItemIsUserCheckable;
    if (index.column() == ProjectColumn || index.column() == CategoryColumn ||
        (index.column() == InvoiceColumn && m_candidates[index.row()].kind == OperationKind::Income &&
         !m_unpaid.isEmpty()))
        return base | Qt::ItemIsEditable;
    return base;
}

void ImportTableModel::toggle(int row)
{
    setData(index(row, Tick), m_candidates[row].selected ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

QList<NewOperationData> ImportTableModel::selected() const
{
    QList<NewOperationData> rows;
    for (const ImportCandidate& c : m_candidates) {
        if (c.selected)
            rows.append(ImportPlanner::operation(c, _document(c)));
    }
    return rows;
}

ImportTableModel::Selection ImportTableModel::selection() const
{
    Selection selection;
    for (const ImportCandidate& c : m_candidates) {
        if (!c.selected)
            continue;
        ++selection.count;
        (c.kind == OperationKind::Income ? selection.income : selection.expense) += c.amount;
    }
    return selection;
}
