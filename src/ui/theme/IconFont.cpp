#include "IconFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIconEngine>
#include <QPainter>

namespace {

QString family()
{
    static const QString loaded = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
    }();
    return loaded;
}

class GlyphIconEngine final : public QIconEngine
{
public:
    GlyphIconEngine(char16_t glyph, QPalette::ColorRole role, const QColor& fixed)
        : m_glyph(glyph), m_role(role), m_fixed(fixed)
    {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const QPalette palette = QApplication::palette();
        QColor color = m_fixed.isValid() ? m_fixed : palette.color(m_role);
        if (mode == QIcon::Disabled)
            color = palette.color(QPalette::Disabled, QPalette::ButtonText);
        painter->save();
        painter->setPen(color);
        painter->setFont(IconFont::font(std::min(rect.width(), rect.height())));
        painter->drawText(rect, Qt::AlignCenter, IconFont::text(m_glyph));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new GlyphIconEngine(m_glyph, m_role, m_fixed); }

private:
    char16_t m_glyph;
    QPalette::ColorRole m_role;
    QColor m_fixed;
};

} // namespace

QFont IconFont::font(int pixelSize)
{
    QFont font(family());
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QIcon IconFont::icon(char16_t glyph, QPalette::ColorRole role)
{
    return QIcon(new GlyphIconEngine(glyph, role, QColor()));
}

QIcon IconFont::icon(char16_t glyph, const QColor& color)
{
    return QIcon(new GlyphIconEngine(glyph, QPalette::ButtonText, color));
}
