#include "UsnDeclarationPdf.h"

#include "PdfPages.h"

#include <QLocale>

namespace {
QString sectionTitle(const QString& section)
{
    return QStringLiteral("Раздел ") + section;
}
} // namespace

QString UsnDeclarationPdf::shownValue(const UsnDeclarationLine& line)
{
    if (line.kind != UsnDeclarationLine::Kind::Amount && line.kind != UsnDeclarationLine::Kind::Part)
        return line.formText();
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    return russian.toString(line.formText().toLongLong());
}

void UsnDeclarationPdf::write(const UsnDeclaration& declaration, const TaxSettings& settings, const QString& path)
{
    const QString title = QStringLiteral("Декларация УСН за %1 год").arg(declaration.year);
    PdfPages::writeFile(path, title, title, [&](PdfPages& pages) {
        pages.paragraph(title, PdfPages::font(13, true));
        pages.paragraph(QStringLiteral("Показатели для заполнения декларации; проверьте их перед отправкой"),
                        PdfPages::font(8));
        pages.space(8);
        const auto given = [](const QString& text) { return text.isEmpty() ? QStringLiteral("—") : text; };
        pages.startTable({200, 323}, {}, 0);
        pages.row({QStringLiteral("Налогоплательщик"), given(settings.taxpayerName)});
        pages.row({QStringLiteral("ИНН"), given(settings.inn)});
        pages.row({QStringLiteral("Код по ОКТМО"), given(settings.oktmo)});
        QString section;
        for (const UsnDeclarationLine& line : declaration.lines(settings.oktmo)) {
            if (line.section != section) {
                section = line.section;
                pages.heading(sectionTitle(section));
                pages.startTable(
                    {60, 343, 120},
                    {QStringLiteral("Код строки"), QStringLiteral("Показатель"), QStringLiteral("Значение")}, 1);
            }
            pages.row({line.code, line.label, shownValue(line)});
        }
        return true;
    });
}
