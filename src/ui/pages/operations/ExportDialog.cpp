#include "ExportDialog.h"

#include "async/Deliver.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "export/ExportColumn.h"
#include "export/ExportFiles.h"
#include "export/OperationsWorkbook.h"
#include "format/AppFormat.h"
#include "theme/Icons.h"
#include "widgets/FileDialog.h"
#include "widgets/FlowLayout.h"
#include "widgets/Notices.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {
constexpr int contentWidth = 480;

// The chosen columns' keys, in the files' fixed order.
QStringList chosenKeys(const QMap<QString, bool>& columns)
{
    QStringList keys;
    for (const ExportColumn& column : ExportColumn::all()) {
        if (columns.value(column.key))
            keys << column.key;
    }
    return keys;
}

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("textRole", QStringLiteral("sectionTitle"));
    return label;
}
} // namespace

ExportDialog::ExportDialog(QList<Operation> operations, const Currency& base, QWidget* parent)
    : OverlayDialog(QStringLiteral("Конструктор экспорта"), parent), m_operations(std::move(operations)),
      m_columns(ExportColumn::initialSelection()), m_baseCode(base.code)
{
    setObjectName(QStringLiteral("exportDialog"));

    auto* body = new QWidget;
    body->setFixedWidth(contentWidth);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(_summary(base.symbol));
    layout->addWidget(heading(QStringLiteral("Формат файла"), body));
    layout->addWidget(_formats());
    auto* divider = new QFrame(body);
    divider->setFrameShape(QFrame::HLine);
    divider->setObjectName(QStringLiteral("divider"));
    layout->addWidget(divider);
    layout->addWidget(heading(QStringLiteral("Колонки для выгрузки"), body));
    m_chips = _columnChips();
    layout->addWidget(m_chips);
    layout->addStretch(1);

    auto* scroll = new QScrollArea(card());
    scroll->setWidget(body);
    scroll->setWidgetResizable(false);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumWidth(contentWidth + 16);

    content()->addWidget(scroll, 1);
    QPushButton* cancel = addRejectButton(QStringLiteral("Отмена"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    m_save = addActionButton(QStringLiteral("Сохранить как..."), Icons::save);
    m_save->setObjectName(QStringLiteral("saveAsButton"));
    m_save->setEnabled(!m_operations.isEmpty());
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, &ExportDialog::_export);
}

ExportDialog::~ExportDialog() = default;

QWidget* ExportDialog::_summary(const QString& baseSymbol)
{
    double income = 0;
    double expense = 0;
    for (const Operation& op : m_operations)
        (op.kind == OperationKind::Income ? income : expense) += op.amountInBase;
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("exportSummary"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 12, 16, 12);
    auto* count = new QLabel(QStringLiteral("Будет выгружено операций: %1").arg(m_operations.size()), box);
    count->setObjectName(QStringLiteral("exportCount"));
    count->setProperty("textRole", QStringLiteral("titleMedium"));
    // Each operation in the base currency before adding.
    auto* sums = new QLabel(QStringLiteral("Всего доходов: +%1  ·  Расходов: -%2")
                                .arg(formatMoney(baseSymbol, income), formatMoney(baseSymbol, expense)),
                            box);
    sums->setObjectName(QStringLiteral("exportSums"));
    layout->addWidget(count);
    layout->addWidget(sums);
    return box;
}

QWidget* ExportDialog::_formats()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_csv = new QRadioButton(QStringLiteral("CSV (Excel)"), row);
    m_csv->setObjectName(QStringLiteral("csvRadio"));
    m_csv->setChecked(true);
    auto* txt = new QRadioButton(QStringLiteral("TXT (Текст)"), row);
    txt->setObjectName(QStringLiteral("txtRadio"));
    m_xlsx = new QRadioButton(QStringLiteral("Excel (.xlsx)"), row);
    m_xlsx->setObjectName(QStringLiteral("xlsxRadio"));
    // Read aloud with what they are, not as bare format names.
    m_csv->setAccessibleName(QStringLiteral("Формат CSV для Excel"));
    txt->setAccessibleName(QStringLiteral("Формат TXT, текст"));
    m_xlsx->setAccessibleName(QStringLiteral("Формат книги Excel (.xlsx)"));
    layout->addWidget(m_csv);
    layout->addWidget(txt);
    layout->addWidget(m_xlsx);
    layout->addStretch(1);
    return row;
}

QWidget* ExportDialog::_columnChips()
{
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(chips);
    for (const ExportColumn& column : ExportColumn::all()) {
        auto* chip = new QPushButton(column.label, chips);
        chip->setObjectName(column.key + QStringLiteral("Chip"));
        chip->setProperty("chip", true);
        chip->setCheckable(true);
        chip->setChecked(m_columns.value(column.key));
        connect(chip, &QPushButton::toggled, this, [this, key = column.key](bool on) { m_columns[key] = on; });
        flow->addWidget(chip);
    }
    return chips;
}

QString ExportDialog::format() const
{
    if (m_xlsx->isChecked())
        return QStringLiteral("xlsx");
    return m_csv->isChecked() ? QStringLiteral("csv") : QStringLiteral("txt");
}

void ExportDialog::_export()
{
    const QString chosen = format();
    const QString filter = chosen == QLatin1String("xlsx")  ? QStringLiteral("Книга Excel (*.xlsx)")
                           : chosen == QLatin1String("csv") ? QStringLiteral("CSV (*.csv)")
                                                            : QStringLiteral("Текст (*.txt)");
    FileDialog::askSave(this, QStringLiteral("Сохранить отчёт как..."), suggestedFileName(chosen, Clock::now().date()),
                        filter, [this](const QString& path) { _write(path); });
}

QString ExportDialog::suggestedFileName(const QString& format, QDate today)
{
    // The text formats keep the name users of the earlier versions know; the workbook is named
    // in Russian with its day.
    if (format == QLatin1String("xlsx"))
        return QStringLiteral("операции-%1.xlsx").arg(today.toString(Qt::ISODate));
    return QStringLiteral("operations_report.") + format;
}

void ExportDialog::_write(const QString& path)
{
    m_save->setEnabled(false);
    QWidget* window = parentWidget() ? parentWidget() : this; // the notices belong to the main window
    // Rendering a long list and writing it happen off the interface thread.
    deliver(
        this,
        QtConcurrent::run([path, format = format(), operations = m_operations, columns = m_columns, base = m_baseCode] {
            if (format == QLatin1String("xlsx"))
                OperationsWorkbook::write(path, operations, base, chosenKeys(columns));
            else
                ExportFiles::write(path, AppDatabase::generateExportString(format, operations, columns).toUtf8());
        }),
        [this, window, path] {
            accept();
            showSavedFileNotice(window, QStringLiteral("Отчёт сохранён"), path);
        },
        [this, window](const QString& failure) {
            m_save->setEnabled(true);
            showFailureNotice(window, QStringLiteral("Ошибка сохранения файла: "), failure);
        });
}

void ExportDialog::openOver(QWidget* context, QList<Operation> operations, const Currency& base)
{
    auto* dialog = new ExportDialog(std::move(operations), base, context->window());
    dialog->OverlayDialog::openOver(context, [](bool) {}); // it writes its file itself
}
