#include "XlsxWorkbook.h"

#include "AsideFile.h"
#include "async/AppError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <xlsxwriter.h>

namespace {
// What a new file of the user is made with: read and write for everyone less the umask (read
// from the kernel's own report, as setting it to read it would race with other threads); on
// Windows the folder's rights apply and the flags only say "writable".
QFile::Permissions newFilePermissions()
{
    int umask = 022;
#ifdef Q_OS_LINUX
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:"))
                umask = line.mid(6).trimmed().toInt(nullptr, 8);
        }
    }
#endif
    QFile::Permissions permissions;
    const std::pair<int, QFile::Permissions> bits[] = {{0400, QFile::ReadOwner | QFile::ReadUser},
                                                       {0200, QFile::WriteOwner | QFile::WriteUser},
                                                       {040, QFile::ReadGroup},
                                                       {020, QFile::WriteGroup},
                                                       {04, QFile::ReadOther},
                                                       {02, QFile::WriteOther}};
    for (const auto& [bit, flags] : bits) {
        if (!(umask & bit))
            permissions |= flags;
    }
    return permissions;
}

QByteArray nativeName(const QString& path)
{
#ifdef Q_OS_WIN
    return path.toUtf8(); // the library opens its file through the wide API from UTF-8
#else
    return QFile::encodeName(path);
#endif
}

[[noreturn]] void fail(const QString& path, const QString& reason)
{
    throw AppError(QStringLiteral("Не удалось записать файл %1: %2").arg(QDir::toNativeSeparators(path), reason));
}
} // namespace

struct XlsxWorkbook::Writer
{
    QString path;
    std::unique_ptr<AsideFile> aside; // its name is the workbook's until it is moved into place
    QByteArray scratch;               // the library's own temporary files go here
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    std::array<lxw_format*, 6> formats{}; // made on first use, by style

    void check(lxw_error error) const
    {
        if (error != LXW_NO_ERROR)
            fail(path, QString::fromUtf8(lxw_strerror(error)));
    }

    lxw_format* format(Style style)
    {
        lxw_format*& known = formats.at(size_t(style));
        if (known)
            return known;
        lxw_format* made = workbook_add_format(workbook);
        switch (style) {
        case Style::Plain:
            break;
        case Style::Header:
            format_set_bold(made);
            format_set_bg_color(made, 0xE3F2F5);
            format_set_bottom(made, LXW_BORDER_THIN);
            format_set_text_wrap(made);
            format_set_align(made, LXW_ALIGN_VERTICAL_TOP);
            break;
        case Style::Date:
            format_set_num_format(made, "dd.mm.yyyy");
            format_set_align(made, LXW_ALIGN_LEFT);
            break;
        case Style::Money:
            format_set_num_format(made, "#,##0.00");
            break;
        case Style::Total:
            format_set_bold(made);
            format_set_top(made, LXW_BORDER_THIN);
            break;
        case Style::MoneyTotal:
            format_set_num_format(made, "#,##0.00");
            format_set_bold(made);
            format_set_top(made, LXW_BORDER_THIN);
            break;
        }
        known = made;
        return made;
    }
};

XlsxWorkbook::XlsxWorkbook(const QString& path) : m_writer(std::make_unique<Writer>())
{
    m_writer->path = path;
    const QFileInfo target(path);
    m_writer->aside = std::make_unique<AsideFile>(
        path, target.dir().filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".XXXXXX.part")));
    if (!m_writer->aside->isValid())
        fail(path, m_writer->aside->errorString()); // the library writes the file by its name
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // Else the C library's tmpfile(), which on Windows writes to the drive's root.
    m_writer->scratch = nativeName(QDir::tempPath());
    options.tmpdir = m_writer->scratch.data();
    m_writer->workbook = workbook_new_opt(nativeName(m_writer->aside->path()).constData(), &options);
    if (!m_writer->workbook)
        fail(path, QStringLiteral("не удалось начать книгу"));
}

XlsxWorkbook::~XlsxWorkbook()
{
    if (m_writer->workbook)
        workbook_close(m_writer->workbook); // an unfinished book: what it wrote goes with `aside`
}

void XlsxWorkbook::addSheet(const QString& name)
{
    m_writer->sheet = workbook_add_worksheet(m_writer->workbook, name.toUtf8().constData());
    if (!m_writer->sheet)
        fail(m_writer->path, QStringLiteral("не удалось добавить лист «%1»").arg(name));
}

void XlsxWorkbook::setColumnWidth(int column, double width)
{
    m_writer->check(worksheet_set_column(m_writer->sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr));
}

void XlsxWorkbook::freezeRows(int rows)
{
    worksheet_freeze_panes(m_writer->sheet, lxw_row_t(rows), 0);
}

void XlsxWorkbook::autofilter(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    m_writer->check(worksheet_autofilter(m_writer->sheet, lxw_row_t(firstRow), lxw_col_t(firstColumn),
                                         lxw_row_t(lastRow), lxw_col_t(lastColumn)));
}

void XlsxWorkbook::text(int row, int column, const QString& text, Style style)
{
    if (text.isEmpty() && style == Style::Plain)
        return; // an empty cell stays blank, as Excel leaves it
    m_writer->check(worksheet_write_string(m_writer->sheet, lxw_row_t(row), lxw_col_t(column),
                                           text.toUtf8().constData(), m_writer->format(style)));
}

void XlsxWorkbook::number(int row, int column, double value, Style style)
{
    m_writer->check(
        worksheet_write_number(m_writer->sheet, lxw_row_t(row), lxw_col_t(column), value, m_writer->format(style)));
}

void XlsxWorkbook::date(int row, int column, QDate date, Style style)
{
    if (!date.isValid())
        return;
    lxw_datetime day{date.year(), date.month(), date.day(), 0, 0, 0.0};
    m_writer->check(
        worksheet_write_datetime(m_writer->sheet, lxw_row_t(row), lxw_col_t(column), &day, m_writer->format(style)));
}

void XlsxWorkbook::formula(int row, int column, const QString& formula, double result, Style style)
{
    m_writer->check(worksheet_write_formula_num(m_writer->sheet, lxw_row_t(row), lxw_col_t(column),
                                                formula.toUtf8().constData(), m_writer->format(style), result));
}

void XlsxWorkbook::close()
{
    const lxw_error closed = workbook_close(std::exchange(m_writer->workbook, nullptr));
    m_writer->check(closed);
    // The file aside was made private, as a temporary file is; the workbook is the user's to open
    // and pass on, so it takes the mode any new file of theirs gets.
    QFile::setPermissions(m_writer->aside->path(), newFilePermissions());
    if (const std::optional<QString> error = m_writer->aside->commit())
        fail(m_writer->path, *error);
}

QString XlsxWorkbook::cell(int row, int column)
{
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters + QString::number(row + 1);
}
