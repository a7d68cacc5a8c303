#include "ExportColumn.h"

const QList<ExportColumn>& ExportColumn::all()
{
    static const QList<ExportColumn> columns{
        {QStringLiteral("id"), QStringLiteral("ID операции"), QStringLiteral("ID"), false},
        {QStringLiteral("date"), QStringLiteral("Дата"), QStringLiteral("Дата"), true},
        {QStringLiteral("type"), QStringLiteral("Тип (Доход/Расход)"), QStringLiteral("Тип"), true},
        {QStringLiteral("amount"), QStringLiteral("Сумма"), QStringLiteral("Сумма"), true},
        {QStringLiteral("currency"), QStringLiteral("Валюта"), QStringLiteral("Валюта"), true},
        {QStringLiteral("account"), QStringLiteral("Кошелек / Счет"), QStringLiteral("Кошелек"), true},
        {QStringLiteral("project"), QStringLiteral("Проект"), QStringLiteral("Проект"), true},
        {QStringLiteral("category"), QStringLiteral("Категория"), QStringLiteral("Категория"), true},
        {QStringLiteral("description"), QStringLiteral("Описание"), QStringLiteral("Описание"), true},
    };
    return columns;
}

QMap<QString, bool> ExportColumn::initialSelection()
{
    QMap<QString, bool> selection;
    for (const ExportColumn& column : all())
        selection.insert(column.key, column.selectedAtFirst);
    return selection;
}
