#pragma once

#include "models/BackupCopy.h"
#include "widgets/AppPage.h"

#include <QFuture>

class QLabel;
class QPushButton;
class RowCard;
class Switch;

// "Резервные копии": make a copy of the database, export every operation, switch the daily
// automatic copy, choose the copies' folder, and list the copies (when, how large, which kind) with a restore (asked
// first) on each.
class BackupPage final : public AppPage
{
    Q_OBJECT

public:
    explicit BackupPage(QWidget* parent = nullptr);
    ~BackupPage() override;

    void _reload() override;
    void _createBackup();
    // Every operation into a file of Documents/exports (CSV or Excel), then a notice to show it.
    void _exportOperations(const QFuture<QString>& written);
    void _restore(const BackupCopy& copy);
    // Any copy the user picks, through the same question and checks.
    void _restoreFromFile();
    // The folder of the copies: a chosen one, or "" for the default.
    void _setFolder(const QString& folder);

protected:
    QList<QWidget*> _stayingChildren() const override { return {m_actions, m_title}; }

private:
    QWidget* _actionsCard();
    void _show(const QList<BackupCopy>& copies);
    static RowCard* _row(const BackupCopy& copy);
    // "создан вручную", "автоматический", "перед восстановлением".
    static QString kindText(BackupCopy::Kind kind);
    void _setAutomatic(bool on);
    QWidget* _folderRow(QWidget* parent);
    void _showFolder();

    QWidget* m_actions;
    QWidget* m_title;
    Switch* m_automatic = nullptr;
    QLabel* m_folder = nullptr;
    QPushButton* m_defaultFolder = nullptr;
    QString m_folderPath;
};
