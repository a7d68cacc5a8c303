#include "StatementFile.h"

#include "BankStatementParser.h"
#include "CsvReader.h"
#include "async/AppError.h"

#include <QFile>

StatementFile StatementFile::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Не удалось открыть файл: ") + file.errorString());
    constexpr qint64 megabyte = 1024 * 1024;
    if (file.size() > sizeLimit)
        throw AppError(QStringLiteral("Файл слишком большой для выписки: %1 МБ (не больше %2 МБ)")
                           .arg((file.size() + megabyte - 1) / megabyte) // rounded up: never "256 of at most 256"
                           .arg(sizeLimit / megabyte));
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size())
        throw AppError(QStringLiteral("Не удалось прочитать файл: ") + file.errorString());
    return fromBytes(bytes);
}

StatementFile StatementFile::fromBytes(const QByteArray& bytes)
{
    StatementFile result;
    if (BankStatementParser::isExchangeFile(bytes))
        result.statement = BankStatementParser::parse(bytes);
    else
        result.table = CsvReader::read(bytes);
    return result;
}
