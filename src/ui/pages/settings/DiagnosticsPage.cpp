#include "DiagnosticsPage.h"

#include "data/AppDatabase.h"
#include "format/AppFormat.h"
#include "instance/AppVersion.h"
#include "theme/Icons.h"
#include "widgets/Buttons.h"
#include "widgets/Card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A label at the left and its value at the right, bold and selectable, sharing the width.
QWidget* row(const QString& label, const QString& value)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("diagnosticRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 6, 0, 6);
    line->setSpacing(12);
    auto* name = new QLabel(label, row);
    name->setObjectName(QStringLiteral("diagnosticLabel"));
    name->setProperty("textRole", QStringLiteral("muted"));
    name->setWordWrap(true);
    auto* text = new QLabel(value, row);
    text->setObjectName(QStringLiteral("diagnosticValue"));
    text->setProperty("textRole", QStringLiteral("amount"));
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setWordWrap(true);
    line->addWidget(name, 1);
    line->addWidget(text, 1);
    return row;
}
} // namespace

DiagnosticsPage::DiagnosticsPage(QWidget* parent) : AppPage(QStringLiteral("Диагностика"), parent)
{
    setObjectName(QStringLiteral("diagnosticsPage"));
    QToolButton* refresh = Buttons::icon(Icons::refresh, QStringLiteral("Обновить"));
    refresh->setObjectName(QStringLiteral("refreshButton"));
    connect(refresh, &QToolButton::clicked, this, [this] {
        _showLoading(); // the figures come anew
        _reload();
    });
    setAction(refresh);
    _showLoading();
    _reload();
}

DiagnosticsPage::~DiagnosticsPage() = default;

void DiagnosticsPage::_reload()
{
    _showNewest(AppDatabase::instance().getDiagnosticInfo(), [this](const DiagnosticInfo& info) { _show(info); });
}

QString DiagnosticsPage::sizeText(qint64 bytes)
{
    return formatFileSize(bytes);
}

void DiagnosticsPage::_show(const DiagnosticInfo& info)
{
    auto* card = new Card;
    card->setObjectName(QStringLiteral("diagnosticsCard"));
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(20, 12, 20, 12);
    rows->setSpacing(0);
    rows->addWidget(row(QStringLiteral("Версия программы"), AppVersion::number()));
    rows->addWidget(row(QStringLiteral("Версия схемы БД"), QString::number(info.schemaVersion)));
    rows->addWidget(row(QStringLiteral("Размер файла БД"), sizeText(info.fileSize)));
    rows->addWidget(row(QStringLiteral("Путь к базе"), info.databasePath));
    // SQLite's own word for a sound file is "ok"; a problem is shown in its words.
    rows->addWidget(row(QStringLiteral("Проверка целостности"),
                        info.integrity == QLatin1String("ok") ? QStringLiteral("в порядке") : info.integrity));
    rows->addWidget(
        row(QStringLiteral("Последний бэкап"), info.lastBackup.isEmpty() ? QStringLiteral("нет") : info.lastBackup));
    auto* divider = new QFrame(card);
    divider->setFrameShape(QFrame::HLine);
    divider->setObjectName(QStringLiteral("divider"));
    rows->addWidget(divider);
    rows->addWidget(row(QStringLiteral("Проекты"), QString::number(info.projectCount)));
    rows->addWidget(row(QStringLiteral("Категории"), QString::number(info.categoryCount)));
    rows->addWidget(row(QStringLiteral("Операции"), QString::number(info.operationCount)));
    rows->addWidget(row(QStringLiteral("Шаблоны повторов"), QString::number(info.recurringCount)));
    rows->addWidget(row(QStringLiteral("Курсы валют"), QString::number(info.currencyCount)));
    setChildren({card});
}
