// How much memory reading and planning a large statement takes, against the size of the file.
// Each measurement runs in a process of its own, so that its peak resident set is its own: the
// floor reads the file's bytes and nothing else; the import reads, parses and plans it as the
// import page does (for a card CSV with the columns its header suggests, each row let go once its
// payment is built).
#include "BenchSupport.h"
#include "StatementFixture.h"
#include "import/CsvMapping.h"
#include "import/CsvStatementBuilder.h"
#include "import/ImportPlanner.h"
#include "import/StatementFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr double limitRatio = 10;

ImportPlanner::Reference reference()
{
    Project project;
    project.id = 1;
    project.name = QStringLiteral("Основной проект");
    Category income{1, QStringLiteral("Услуги"), OperationKind::Income};
    Category expense{2, QStringLiteral("Прочее"), OperationKind::Expense};
    return {{project}, {income}, {expense}, QString()};
}

// In the measuring process: what `mode` holds at its peak, above what the process held before.
int measure(const QString& mode, const QString& path)
{
    const double before = residentMb();
    qsizetype held = 0;
    if (mode == QStringLiteral("--bytes")) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        held = file.readAll().size();
    } else {
        StatementFile file = StatementFile::read(path);
        // As the page hands its rows to the builder, keeping a preview only.
        const CsvMapping mapping = file.table ? CsvMapping::guess(file.table->header) : CsvMapping();
        const BankStatement statement =
            file.statement ? *file.statement : CsvStatementBuilder::build(std::move(*file.table), mapping);
        held = ImportPlanner::plan(statement, {}, reference(), {}).size();
    }
    std::printf("%.1f %lld\n", peakResidentMb() - before, qlonglong(held));
    return 0;
}

double peakOf(const QString& mode, const QString& path)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode, path});
    child.waitForFinished(-1);
    const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
    if (child.exitCode() != 0 || out.size() != 2)
        qFatal("the measuring process failed: %s", child.readAllStandardError().constData());
    return out[0].toDouble();
}

void compare(const QString& name, const QString& path)
{
    const double fileMb = double(QFileInfo(path).size()) / (1024 * 1024);
    const double floor = peakOf(QStringLiteral("--bytes"), path);
    const double import = peakOf(QStringLiteral("--import"), path);
    std::printf("%-32s file %6.1f MB | import peak %7.1f MB (%4.1f× the file, limit %.0f×) | floor %6.1f MB\n",
                qPrintable(name), fileMb, import, import / fileMb, limitRatio, floor);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 3)
        return measure(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));

    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    };
    std::printf("Peak memory of reading and planning a statement (above the process's own), each in a\n"
                "fresh process; the floor reads the file's bytes only\n");
    for (const int rows : {60'000, 600'000, 850'000})
        compare(QStringLiteral("card CSV, %1 rows").arg(rows),
                write(QStringLiteral("card.csv"), cardExportFixture(rows)));
    for (const int documents : {15'000, 150'000})
        compare(QStringLiteral("1C statement, %1 payments").arg(documents),
                write(QStringLiteral("statement.txt"), statementFixture(documents)));
    return 0;
}
