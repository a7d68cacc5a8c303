#pragma once

#include <QAbstractButton>

// An on/off switch with its label at the left, the whole row clickable.
class Switch final : public QAbstractButton
{
    Q_OBJECT

public:
    explicit Switch(const QString& label, QWidget* parent = nullptr);
    ~Switch() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
