#pragma once

#include <QColor>
#include <QWidget>

// A round badge holding a short text (a currency symbol) or an icon glyph.
class Badge final : public QWidget
{
    Q_OBJECT

public:
    enum class Tone
    {
        PrimaryContainer,
        Muted,
        Income,
        Expense
    };

    Badge(const QString& text, Tone tone, QWidget* parent = nullptr);
    Badge(char16_t glyph, Tone tone, QWidget* parent = nullptr);
    ~Badge() override;

    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    bool m_isGlyph = false;
    Tone m_tone;
};
