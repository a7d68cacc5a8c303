#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

// A ring of sections, clockwise from the top, each as large as its value, with thin gaps of the
// card's colour between them. The touched section is drawn thicker. Painted by hand: a ring
// needs no chart library, and the application's Windows build carries none.
class RingView final : public QWidget
{
    Q_OBJECT

public:
    RingView(const QList<double>& values, QWidget* parent = nullptr);
    ~RingView() override;

    static constexpr qreal gap = 2;

    void setColors(const QList<QColor>& colors, const QColor& card);
    void setTouched(int index);
    int touched() const { return m_touched; }
    QColor color(int index) const { return m_colors.value(index); }
    // The outer radius of a section as drawn: touched ones stand out.
    qreal outerRadius(int index) const;
    // The section under `point`, -1 off the ring.
    int sectionAt(QPointF point) const;

    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void pointed(int index); // -1: off the ring

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Degrees clockwise from the top where section `index` starts, and its span.
    qreal _start(int index) const;
    qreal _span(int index) const;

    QList<double> m_values;
    double m_total = 0;
    QList<QColor> m_colors;
    QColor m_card;
    int m_touched = -1;
};
