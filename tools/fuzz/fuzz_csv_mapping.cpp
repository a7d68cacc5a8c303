// The kept column mappings (the import_csv_layouts setting, which a restored copy may carry in
// any shape): reading never fails, and a mapping written back reads back the same.
#include "FuzzChecks.h"
#include "import/CsvMapping.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString layouts = QString::fromUtf8(FuzzChecks::bytes(data, size));
    const QString header = QStringLiteral("Дата;Сумма;Описание");
    FuzzChecks::refusalsOnly([&] {
        CsvMapping::forLayout(layouts, header, 3);
        CsvMapping mapping;
        mapping.date = 0;
        mapping.amount = 1;
        mapping.description = 2;
        const QString kept = CsvMapping::withLayout(layouts, header, mapping);
        FuzzChecks::require(CsvMapping::forLayout(kept, header, 3) == mapping, "a kept mapping reads back");
    });
    return 0;
}
