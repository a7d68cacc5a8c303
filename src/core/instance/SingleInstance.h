#pragma once

#include <QLockFile>
#include <QObject>
#include <memory>

class QLocalServer;

// One running application per user: two would write one database, and each would show figures
// the other has changed. The first start holds a lock file beside the database and listens on a
// local socket named after it; a later start finds the lock held, asks the running one to come
// to the front, and ends. A crashed holder's lock is recognised by its process id and taken over.
class SingleInstance final : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString& databasePath, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the one instance (it then listens for later starts); false when
    // another one runs, which has been asked to come to the front.
    bool claim();

Q_SIGNALS:
    // A later start asked this instance to come to the front.
    void activationRequested();

private:
    void _listen();
    bool _askRunningToActivate() const;

    QString m_serverName;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
};
