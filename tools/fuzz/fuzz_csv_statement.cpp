// The CSV reader and the statement builder under any column mapping the user could choose: the
// first eight bytes choose the columns, the rest is the file.
#include "FuzzChecks.h"
#include "import/CsvMapping.h"
#include "import/CsvReader.h"
#include "import/CsvStatementBuilder.h"

namespace {
constexpr size_t mappingBytes = 8;

int column(uint8_t byte)
{
    return byte % 12 - 1; // -1 is "none"
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < mappingBytes)
        return 0;
    CsvMapping mapping;
    int* columns[] = {&mapping.date,        &mapping.amount,       &mapping.income,   &mapping.expense,
                      &mapping.description, &mapping.counterparty, &mapping.currency, &mapping.status};
    for (size_t i = 0; i < mappingBytes; ++i)
        *columns[i] = column(data[i]);
    FuzzChecks::refusalsOnly([&] {
        const CsvTable table = CsvReader::read(FuzzChecks::bytes(data + mappingBytes, size - mappingBytes));
        for (const CsvTable::Row& row : table.rows)
            FuzzChecks::require(row.size() <= CsvReader::maxColumns, "a row wider than the limit");
        if (mapping.missing().isEmpty())
            FuzzChecks::checkPlan(CsvStatementBuilder::build(table, mapping));
    });
    return 0;
}
