#pragma once

#include "async/AppError.h"
#include "import/BankStatement.h"

#include <QByteArray>
#include <QString>

// What every reader of outside bytes must hold, whatever the bytes: a failure is an AppError in
// the user's words, never another exception; and every payment it lets through can be stored as
// the import would store it. A broken promise stops the fuzzer with the input that broke it.
namespace FuzzChecks {
void require(bool held, const char* what);
// Plans `statement` against a small ledger and checks each row as the data layer would.
void checkPlan(const BankStatement& statement);
// Runs `read`, letting an AppError through as a refusal and stopping on any other exception.
template <typename Read> void refusalsOnly(Read read)
{
    try {
        read();
    } catch (const AppError&) {
    } catch (...) {
        require(false, "a failure other than AppError escaped");
    }
}
QByteArray bytes(const uint8_t* data, size_t size);
} // namespace FuzzChecks
