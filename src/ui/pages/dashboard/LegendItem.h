#pragma once

#include <QColor>
#include <QWidget>

// A legend entry: an 8 × 8 dot of the colour and the label in small grey type.
class LegendItem final : public QWidget
{
    Q_OBJECT

public:
    LegendItem(const QColor& color, const QString& label, QWidget* parent = nullptr);
    ~LegendItem() override;

    QString label() const;
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

private:
    QColor m_color;
    QWidget* m_dot;
};
