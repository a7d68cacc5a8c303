#include "PinLockMode.h"

PinLockMode pinLockModeFromStorage(const std::optional<QString>& text)
{
    if (text == QStringLiteral("minimize"))
        return PinLockMode::Minimize;
    if (text == QStringLiteral("idle"))
        return PinLockMode::Idle;
    return PinLockMode::LeaveWindow;
}

QString toStorage(PinLockMode mode)
{
    switch (mode) {
    case PinLockMode::Minimize:
        return QStringLiteral("minimize");
    case PinLockMode::Idle:
        return QStringLiteral("idle");
    case PinLockMode::LeaveWindow:
        break;
    }
    return QStringLiteral("leave");
}
