#pragma once

#include <QVariantAnimation>
#include <QWidget>

// A circular progress indicator that turns while it is visible.
class Spinner final : public QWidget
{
    Q_OBJECT

public:
    explicit Spinner(int diameter = 36, QWidget* parent = nullptr);
    ~Spinner() override;

    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_diameter;
    QVariantAnimation m_turn;
};
