#include "BackupPage.h"

#include "async/Deliver.h"
#include "data/AppDatabase.h"
#include "data/SettingKeys.h"
#include "data/backups/BackupFiles.h"
#include "format/AppFormat.h"
#include "theme/IconFont.h"
#include "theme/Icons.h"
#include "widgets/Badge.h"
#include "widgets/Buttons.h"
#include "widgets/Card.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/ElidedLabel.h"
#include "widgets/EmptyState.h"
#include "widgets/FileDialog.h"
#include "widgets/Notices.h"
#include "widgets/RowCard.h"
#include "widgets/SectionTitle.h"
#include "widgets/Switch.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

BackupPage::BackupPage(QWidget* parent) : AppPage(QStringLiteral("Резервные копии"), parent)
{
    setObjectName(QStringLiteral("backupPage"));
    m_actions = _actionsCard();
    m_title = new SectionTitle(QStringLiteral("Локальные бэкапы"));
    _showLoading();
    _reload();
    deliver(this, AppDatabase::instance().getSetting(SettingKeys::autoBackup),
            [this](const std::optional<QString>& value) {
                const QSignalBlocker quiet(m_automatic);
                m_automatic->setChecked(value == QStringLiteral("1"));
            });
}

BackupPage::~BackupPage() = default;

QWidget* BackupPage::_actionsCard()
{
    auto* card = new Card;
    card->setObjectName(QStringLiteral("backupActions"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(10);
    QPushButton* create = Buttons::filled(QStringLiteral("Создать бэкап базы"), Icons::backup, card);
    create->setObjectName(QStringLiteral("createBackupButton"));
    connect(create, &QPushButton::clicked, this, &BackupPage::_createBackup);
    QPushButton* exportCsv = Buttons::outlined(QStringLiteral("Экспорт операций CSV"), Icons::receiptLong, card);
    exportCsv->setObjectName(QStringLiteral("exportCsvButton"));
    connect(exportCsv, &QPushButton::clicked, this,
            [this] { _exportOperations(AppDatabase::instance().exportOperationsCsv()); });
    QPushButton* exportXlsx = Buttons::outlined(QStringLiteral("Экспорт операций в Excel"), Icons::receiptLong, card);
    exportXlsx->setObjectName(QStringLiteral("exportXlsxButton"));
    connect(exportXlsx, &QPushButton::clicked, this,
            [this] { _exportOperations(AppDatabase::instance().exportOperationsWorkbook()); });
    QPushButton* fromFile = Buttons::outlined(QStringLiteral("Восстановить из файла…"), Icons::restore, card);
    fromFile->setObjectName(QStringLiteral("restoreFromFileButton"));
    connect(fromFile, &QPushButton::clicked, this, &BackupPage::_restoreFromFile);
    m_automatic = new Switch(QStringLiteral("Автоматический бэкап при запуске"), card);
    m_automatic->setObjectName(QStringLiteral("autoBackupSwitch"));
    connect(m_automatic, &Switch::toggled, this, &BackupPage::_setAutomatic);
    layout->addWidget(create);
    layout->addWidget(exportCsv);
    layout->addWidget(exportXlsx);
    layout->addWidget(fromFile);
    layout->addWidget(m_automatic);
    layout->addWidget(_folderRow(card));
    return card;
}

QWidget* BackupPage::_folderRow(QWidget* parent)
{
    // Another disk or a synced folder keeps the copies safe from this one's failure.
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 0);
    m_folder = new ElidedLabel(QString(), row);
    m_folder->setObjectName(QStringLiteral("backupFolderLabel"));
    m_folder->setProperty("textRole", QStringLiteral("muted"));
    QPushButton* choose = Buttons::text(QStringLiteral("Выбрать папку…"), Icons::folderOpen, row);
    choose->setObjectName(QStringLiteral("chooseBackupFolderButton"));
    connect(choose, &QPushButton::clicked, this, [this] {
        FileDialog::askFolder(this, QStringLiteral("Папка для бэкапов"), m_folderPath,
                              [this](const QString& folder) { _setFolder(folder); });
    });
    m_defaultFolder = Buttons::text(QStringLiteral("По умолчанию"), 0, row);
    m_defaultFolder->setObjectName(QStringLiteral("defaultBackupFolderButton"));
    connect(m_defaultFolder, &QPushButton::clicked, this, [this] { _setFolder(QString()); });
    line->addWidget(m_folder, 1);
    line->addWidget(choose);
    line->addWidget(m_defaultFolder);
    _showFolder();
    return row;
}

void BackupPage::_showFolder()
{
    deliver(this, AppDatabase::instance().getBackupFolder(), [this](const QString& folder) {
        m_folderPath = folder;
        m_folder->setText(QStringLiteral("Папка: ") + folder);
        m_defaultFolder->setVisible(folder != QDir::toNativeSeparators(BackupFiles::defaultFolder()));
    });
}

void BackupPage::_setFolder(const QString& folder)
{
    deliver(
        this, AppDatabase::instance().setBackupFolder(folder),
        [this] {
            _showFolder();
            _reload();
            showNotice(this, QStringLiteral("Папка для бэкапов изменена"));
        },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось выбрать папку: "), failure);
        });
}

void BackupPage::_reload()
{
    _showNewest(AppDatabase::instance().getBackupCopies(), [this](const QList<BackupCopy>& copies) { _show(copies); });
}

void BackupPage::_show(const QList<BackupCopy>& copies)
{
    QList<QWidget*> children{m_actions, m_title};
    if (copies.isEmpty()) {
        children << new EmptyState(Icons::backup, QStringLiteral("Бэкапов пока нет"),
                                   QStringLiteral("Создайте первую резервную копию базы."));
    }
    for (const BackupCopy& copy : copies) {
        RowCard* row = _row(copy);
        QToolButton* restore = Buttons::icon(Icons::restore, QStringLiteral("Восстановить"), row);
        restore->setObjectName(QStringLiteral("restoreButton"));
        connect(restore, &QToolButton::clicked, this, [this, copy] { _restore(copy); });
        row->addTrailing(restore);
        children << row;
    }
    setChildren(children);
}

QString BackupPage::kindText(BackupCopy::Kind kind)
{
    static const QMap<BackupCopy::Kind, QString> kinds{
        {BackupCopy::Kind::Manual, QStringLiteral("создан вручную")},
        {BackupCopy::Kind::Automatic, QStringLiteral("автоматический")},
        {BackupCopy::Kind::BeforeRestore, QStringLiteral("перед восстановлением")},
    };
    return kinds.value(kind);
}

RowCard* BackupPage::_row(const BackupCopy& copy)
{
    auto* row =
        new RowCard(new Badge(Icons::storage, Badge::Tone::PrimaryContainer),
                    formatDateTime(copy.time) + QStringLiteral(" · ") + formatFileSize(copy.size), kindText(copy.kind));
    row->setObjectName(QStringLiteral("backupRow"));
    row->setToolTip(QFileInfo(copy.path).fileName()); // the file itself, for whoever looks for it
    return row;
}

void BackupPage::_createBackup()
{
    deliver(
        this, AppDatabase::instance().createDatabaseBackup(),
        [this](const QString& file) {
            _reload();
            showFileNotice(this, QStringLiteral("Бэкап создан: «%1»").arg(QFileInfo(file).fileName()), file);
        },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось создать бэкап: "), failure);
        });
}

void BackupPage::_exportOperations(const QFuture<QString>& written)
{
    deliver(
        this, written,
        [this](const QString& file) { showSavedFileNotice(this, QStringLiteral("Операции выгружены"), file); },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось выгрузить операции: "), failure);
        });
}

void BackupPage::_restore(const BackupCopy& copy)
{
    // The copy as the list names it ("17 декабря 2026, 21:31 · создан вручную"); one put there by
    // hand, with no time in its name, by its file name.
    const QString described = copy.time.isValid()
                                  ? formatDateTime(copy.time) + QStringLiteral(" · ") + kindText(copy.kind)
                                  : QFileInfo(copy.path).fileName();
    const QString text = QStringLiteral("Текущая база будет заменена копией «%1». Перед заменой она будет сохранена "
                                        "в папке бэкапов.")
                             .arg(described);
    const QString file = copy.path;
    ConfirmDialog::ask(
        this, QStringLiteral("Восстановить бэкап?"), text, QStringLiteral("Восстановить"),
        [this, file] {
            deliver(
                this, AppDatabase::instance().restoreBackup(file),
                [this](const QString& kept) {
                    _reload();
                    showNotice(this, QStringLiteral("Бэкап восстановлен. Прежняя база сохранена в копии «%1»")
                                         .arg(QFileInfo(kept).fileName()));
                },
                [this](const QString& failure) {
                    showFailureNotice(this, QStringLiteral("Не удалось восстановить бэкап: "), failure);
                    _reload(); // a copy deleted meanwhile leaves the list
                });
        },
        true);
}

void BackupPage::_restoreFromFile()
{
    // A copy kept anywhere (another disk, a synced folder) goes through the same question and the
    // same checks as one of the list; it is named by its file, which is all that is known of it.
    FileDialog::askOpen(this, QStringLiteral("Восстановить из файла"), QStringLiteral("База Brevink (*.db)"),
                        [this](const QString& path) {
                            if (!path.isEmpty())
                                _restore(BackupCopy{path, {}, QFileInfo(path).size(), BackupCopy::Kind::Manual});
                        });
}

void BackupPage::_setAutomatic(bool on)
{
    deliver(
        this,
        AppDatabase::instance().setSetting(SettingKeys::autoBackup, on ? QStringLiteral("1") : QStringLiteral("0")),
        [] {},
        [this, on](const QString& failure) {
            const QSignalBlocker quiet(m_automatic);
            m_automatic->setChecked(!on); // the switch shows what is stored
            showFailureNotice(this, QStringLiteral("Не удалось сохранить настройку: "), failure);
        });
}
