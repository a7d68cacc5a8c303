#include "TextFont.h"

#include <QApplication>
#include <QFontDatabase>

namespace TextFont {

const QStringList& fallbacks()
{
    // Windows' own first, then what Wine and Linux systems carry.
    static const QStringList families{QStringLiteral("Segoe UI"),       QStringLiteral("Tahoma"),
                                      QStringLiteral("Arial"),          QStringLiteral("Verdana"),
                                      QStringLiteral("DejaVu Sans"),    QStringLiteral("Noto Sans"),
                                      QStringLiteral("Liberation Sans")};
    return families;
}

QString readableFamily(const QString& system, const QStringList& installed,
                       const std::function<bool(const QString&)>& writesCyrillic)
{
    if (writesCyrillic(system))
        return system;
    for (const QString& family : fallbacks()) {
        if (installed.contains(family, Qt::CaseInsensitive) && writesCyrillic(family))
            return family;
    }
    return system;
}

void apply(QApplication& app)
{
    QFont font = QApplication::font();
    const QString family = readableFamily(font.family(), QFontDatabase::families(), [](const QString& name) {
        return QFontDatabase::writingSystems(name).contains(QFontDatabase::Cyrillic);
    });
    if (family == font.family())
        return;
    font.setFamilies({family});
    app.setFont(font);
}

} // namespace TextFont
