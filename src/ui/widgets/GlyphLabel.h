#pragma once

#include <QWidget>

// One icon glyph in a theme colour, read at paint time so it follows theme changes.
class GlyphLabel final : public QWidget
{
    Q_OBJECT

public:
    enum class Tone
    {
        Text,
        Muted,
        Primary,
        OnPrimary,
        Error,
        Warning,
        Income,
        Expense
    };

    GlyphLabel(char16_t glyph, int pixelSize, Tone tone, QWidget* parent = nullptr);
    ~GlyphLabel() override;

    void setGlyph(char16_t glyph);
    char16_t glyph() const { return m_glyph; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    char16_t m_glyph;
    int m_pixelSize;
    Tone m_tone;
};
