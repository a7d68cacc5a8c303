#pragma once

#include <QWidget>

// Word-wrapped text cut to at most `maxLines` lines, the last one ending in an ellipsis when
// text was cut.
class ClampedLabel final : public QWidget
{
    Q_OBJECT

public:
    ClampedLabel(const QString& text, int maxLines, QWidget* parent = nullptr);
    ~ClampedLabel() override;

    QString text() const { return m_text; }
    void setText(const QString& text);
    // The lines as shown at the current width.
    QStringList visibleLines() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList _lines(int width) const;

    QString m_text;
    int m_maxLines;
};
