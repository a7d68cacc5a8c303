#pragma once

#include <QByteArray>
#include <QException>
#include <QString>

// The one failure type of the application: carries the text the user may see (an engine
// message or one of the application's own Russian texts). It derives from QException so that
// it crosses from the database worker to the interface thread with its text intact.
class AppError : public QException
{
public:
    explicit AppError(const QString& message);

    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

    AppError* clone() const override;
    void raise() const override;

private:
    QString m_message;
    QByteArray m_utf8;
};
