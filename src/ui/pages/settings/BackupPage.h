#pragma once

#include "widgets/AppPage.h"

class ClampedLabel;
class Switch;

// "Резервные копии": make a copy of the database, export every operation, switch the daily
// automatic copy, and list the copies with a restore (asked first) on each.
class BackupPage final : public AppPage
{
    Q_OBJECT

public:
    explicit BackupPage(QWidget* parent = nullptr);
    ~BackupPage() override;

    void _reload() override;
    void _createBackup();
    void _exportCsv();
    void _restore(const QString& file);
    QString lastPath() const { return m_lastPath; }

protected:
    QList<QWidget*> _stayingChildren() const override { return {m_actions, m_title}; }

private:
    QWidget* _actionsCard();
    void _show(const QStringList& files);
    void _setLastPath(const QString& path);
    void _setAutomatic(bool on);

    QWidget* m_actions;
    QWidget* m_title;
    ClampedLabel* m_lastPathLabel = nullptr;
    Switch* m_automatic = nullptr;
    QString m_lastPath;
};
