#include "SingleInstance.h"

#include "async/AppLog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace {
constexpr int answerTimeoutMs = 2000;
const QByteArray activate = QByteArrayLiteral("activate\n");
const QByteArray answer = QByteArrayLiteral("ok\n");

// One name per database file (and so per user): the socket of another user's instance is not
// ours to call.
QString serverNameOf(const QString& databasePath)
{
    const QByteArray path = QDir::cleanPath(QDir(databasePath).absolutePath()).toUtf8();
    return QStringLiteral("brevink-") +
           QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(24));
}
} // namespace

SingleInstance::SingleInstance(const QString& databasePath, QObject* parent)
    : QObject(parent), m_serverName(serverNameOf(databasePath)), m_lock(databasePath + QStringLiteral(".lock"))
{
    m_lock.setStaleLockTime(0); // held for the whole run: stale only when its process is gone
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
{
    QDir().mkpath(QFileInfo(m_lock.fileName()).absolutePath()); // a fresh account has no Documents yet
    if (m_lock.tryLock(0)) {
        _listen();
        return true;
    }
    if (m_lock.error() != QLockFile::LockFailedError) {
        // The lock cannot be written (a read-only folder): run rather than refuse to start.
        qCWarning(appLog) << "The instance lock could not be taken:" << m_lock.error();
        return true;
    }
    if (!_askRunningToActivate())
        qCWarning(appLog) << "Another instance holds the lock but did not answer";
    return false;
}

void SingleInstance::_listen()
{
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(m_serverName); // a crashed holder's socket
    if (!m_server->listen(m_serverName)) {
        qCWarning(appLog) << "The instance socket could not listen:" << m_server->errorString();
        return;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->readAll().contains(activate.trimmed()))
                    return;
                // The answer tells the later start that the request arrived before it goes.
                socket->write(answer);
                socket->flush();
                Q_EMIT activationRequested();
            });
        }
    });
}

bool SingleInstance::_askRunningToActivate() const
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(answerTimeoutMs))
        return false;
    socket.write(activate);
    // Closing at once could drop the request unread on a pipe (Windows' local sockets): the
    // later start waits for the running one's answer.
    bool answered = socket.waitForBytesWritten(answerTimeoutMs);
    QByteArray received;
    while (answered && !received.contains(answer.trimmed())) {
        answered = socket.waitForReadyRead(answerTimeoutMs);
        received += socket.readAll();
    }
    socket.disconnectFromServer();
    return answered;
}
