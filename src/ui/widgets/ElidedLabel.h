#pragma once

#include <QLabel>

// One line of text that gives way: when it does not fit, it ends in "…" and the full text
// shows as its tooltip. It never asks for more width than the layout can spare, so the
// controls beside it (an amount, a menu button) always stay visible.
class ElidedLabel final : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);
    ~ElidedLabel() override;

    // Whether the text is cut at the current width.
    bool isElided() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};
