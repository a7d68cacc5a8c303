#include "AppError.h"

AppError::AppError(const QString& message) : m_message(message), m_utf8(message.toUtf8()) {}

AppError* AppError::clone() const
{
    return new AppError(*this);
}

void AppError::raise() const
{
    throw *this;
}
