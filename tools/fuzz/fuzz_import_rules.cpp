// The import rules (the import_rules setting, which a restored copy may carry in any shape):
// reading never fails, and rules written back read back the same.
#include "FuzzChecks.h"
#include "import/ImportRule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString json = QString::fromUtf8(FuzzChecks::bytes(data, size));
    FuzzChecks::refusalsOnly([&] {
        const QList<ImportRule> rules = ImportRule::fromJson(json);
        const QList<ImportRule> again = ImportRule::fromJson(ImportRule::toJson(rules));
        FuzzChecks::require(again.size() == rules.size(), "rules written back read back");
        for (qsizetype i = 0; i < rules.size(); ++i)
            FuzzChecks::require(again[i].text == rules[i].text && again[i].projectId == rules[i].projectId &&
                                    again[i].categoryId == rules[i].categoryId &&
                                    again[i].description == rules[i].description,
                                "a rule written back reads back the same");
        ImportRule::firstMatch(rules, QStringLiteral("Оплата аренды за март"), QStringLiteral("ООО Ромашка"));
    });
    return 0;
}
