// The 1C exchange file reader, from the bytes a bank wrote to the rows the import would store.
#include "FuzzChecks.h"
#include "import/BankStatementParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzChecks::bytes(data, size);
    FuzzChecks::refusalsOnly([&] {
        BankStatementParser::isExchangeFile(bytes);
        FuzzChecks::checkPlan(BankStatementParser::parse(bytes));
    });
    return 0;
}
