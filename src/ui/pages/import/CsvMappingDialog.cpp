#include "CsvMappingDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QTableView* preview(const CsvTable& table, QWidget* parent)
{
    auto* model = new QStandardItemModel(0, int(table.header.size()), parent);
    model->setHorizontalHeaderLabels(table.header);
    for (qsizetype i = 0; i < std::min<qsizetype>(CsvMappingDialog::previewRows, table.rows.size()); ++i) {
        QList<QStandardItem*> cells;
        for (const QString& field : table.rows[i].fields()) {
            auto* cell = new QStandardItem(field.simplified());
            cell->setEditable(false);
            cells.append(cell);
        }
        model->appendRow(cells);
    }
    auto* view = new QTableView(parent);
    view->setObjectName(QStringLiteral("csvPreview"));
    view->setModel(model);
    view->verticalHeader()->hide();
    view->setFocusPolicy(Qt::NoFocus);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->resizeColumnsToContents();
    view->setMinimumHeight(view->horizontalHeader()->height() + 2 +
                           CsvMappingDialog::previewRows * view->verticalHeader()->defaultSectionSize());
    return view;
}
} // namespace

CsvMappingDialog::CsvMappingDialog(const CsvTable& table, const CsvMapping& initial, QWidget* parent)
    : OverlayDialog(QStringLiteral("Столбцы выписки"), parent)
{
    setObjectName(QStringLiteral("csvMappingDialog"));
    auto* intro = new QLabel(QStringLiteral("Укажите, в каких столбцах дата, сумма и описание. Для файлов с такими же "
                                            "столбцами выбор запомнится."),
                             card());
    intro->setWordWrap(true);

    m_date = _column(QStringLiteral("dateColumn"), table.header, initial.date);
    m_amount = _column(QStringLiteral("amountColumn"), table.header, initial.amount);
    m_income = _column(QStringLiteral("incomeColumn"), table.header, initial.income);
    m_expense = _column(QStringLiteral("expenseColumn"), table.header, initial.expense);
    m_description = _column(QStringLiteral("descriptionColumn"), table.header, initial.description);
    m_counterparty = _column(QStringLiteral("counterpartyColumn"), table.header, initial.counterparty);
    m_currency = _column(QStringLiteral("currencyColumn"), table.header, initial.currency);
    m_status = _column(QStringLiteral("statusColumn"), table.header, initial.status);
    auto* form = new QGridLayout;
    const std::pair<const char16_t*, QComboBox*> rows[] = {
        {u"Дата", m_date},        {u"Сумма со знаком", m_amount}, {u"или приход", m_income},
        {u"и расход", m_expense}, {u"Описание", m_description},   {u"Контрагент", m_counterparty},
        {u"Валюта", m_currency},  {u"Статус", m_status}};
    for (int row = 0; row < int(std::size(rows)); ++row) {
        auto* label = new QLabel(QString::fromUtf16(rows[row].first), card());
        label->setBuddy(rows[row].second);
        form->addWidget(label, row, 0, Qt::AlignVCenter);
        form->addWidget(rows[row].second, row, 1);
    }
    form->setColumnStretch(1, 1);

    m_missing = new QLabel(card());
    m_missing->setObjectName(QStringLiteral("mappingMissing"));
    m_missing->setProperty("textRole", QStringLiteral("fieldError"));
    addRejectButton(QStringLiteral("Отмена"));
    m_confirm = addAcceptButton(QStringLiteral("Продолжить"));
    m_confirm->setObjectName(QStringLiteral("confirmButton"));
    m_confirm->setDefault(true);
    // One signed amount or the pair, never both.
    connect(m_amount, &QComboBox::activated, this, &CsvMappingDialog::_amountChosen);
    connect(m_income, &QComboBox::activated, this, &CsvMappingDialog::_pairChosen);
    connect(m_expense, &QComboBox::activated, this, &CsvMappingDialog::_pairChosen);
    for (QComboBox* combo : {m_date, m_amount, m_income, m_expense})
        connect(combo, &QComboBox::currentIndexChanged, this, &CsvMappingDialog::_check);

    content()->addWidget(intro);
    content()->addWidget(preview(table, card()));
    content()->addLayout(form);
    content()->addWidget(m_missing);
    // Wide enough for the preview, but not wider than the window it opens over.
    card()->setFixedWidth(parent ? std::min(640, parent->width() - 32) : 640);
    _check();
    m_date->setFocus();
}

CsvMappingDialog::~CsvMappingDialog() = default;

QComboBox* CsvMappingDialog::_column(const QString& objectName, const QStringList& header, int current)
{
    auto* combo = new QComboBox(card());
    combo->setObjectName(objectName);
    combo->addItem(QStringLiteral("—"), -1);
    for (qsizetype i = 0; i < header.size(); ++i) {
        const QString title = header[i].simplified();
        combo->addItem(title.isEmpty() ? QStringLiteral("Столбец %1").arg(i + 1) : title, int(i));
    }
    combo->setCurrentIndex(std::max(0, combo->findData(current)));
    return combo;
}

CsvMapping CsvMappingDialog::mapping() const
{
    CsvMapping mapping;
    mapping.date = m_date->currentData().toInt();
    mapping.amount = m_amount->currentData().toInt();
    mapping.income = m_income->currentData().toInt();
    mapping.expense = m_expense->currentData().toInt();
    mapping.description = m_description->currentData().toInt();
    mapping.counterparty = m_counterparty->currentData().toInt();
    mapping.currency = m_currency->currentData().toInt();
    mapping.status = m_status->currentData().toInt();
    return mapping;
}

void CsvMappingDialog::_amountChosen()
{
    if (m_amount->currentIndex() > 0) {
        m_income->setCurrentIndex(0);
        m_expense->setCurrentIndex(0);
    }
}

void CsvMappingDialog::_pairChosen()
{
    if (m_income->currentIndex() > 0 || m_expense->currentIndex() > 0)
        m_amount->setCurrentIndex(0);
}

void CsvMappingDialog::_check()
{
    const QString missing = mapping().missing();
    m_missing->setText(missing);
    m_missing->setVisible(!missing.isEmpty());
    m_confirm->setEnabled(missing.isEmpty());
}

void CsvMappingDialog::ask(QWidget* context, const CsvTable& table, const CsvMapping& initial,
                           std::function<void(const CsvMapping&)> onChosen, std::function<void()> onCancelled)
{
    auto* dialog = new CsvMappingDialog(table, initial, context->window());
    dialog->openOver(context,
                     [dialog, onChosen = std::move(onChosen), onCancelled = std::move(onCancelled)](bool chosen) {
                         if (chosen)
                             onChosen(dialog->mapping());
                         else
                             onCancelled();
                     });
}
