// A chosen file as the import page reads it: either kind of statement, the CSV with the columns
// its header suggests.
#include "FuzzChecks.h"
#include "import/CsvMapping.h"
#include "import/CsvStatementBuilder.h"
#include "import/StatementFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzChecks::refusalsOnly([&] {
        const StatementFile file = StatementFile::fromBytes(FuzzChecks::bytes(data, size));
        FuzzChecks::require(file.statement.has_value() != file.table.has_value(), "one kind of statement");
        if (file.statement)
            FuzzChecks::checkPlan(*file.statement);
        if (file.table) {
            const CsvMapping mapping = CsvMapping::guess(file.table->header);
            if (mapping.missing().isEmpty())
                FuzzChecks::checkPlan(CsvStatementBuilder::build(*file.table, mapping));
        }
    });
    return 0;
}
