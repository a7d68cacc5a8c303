#pragma once

#include <QFrame>

// A rounded, bordered, shadowless surface; the theme's style sheet draws it.
class Card : public QFrame
{
    Q_OBJECT

public:
    explicit Card(QWidget* parent = nullptr);
    ~Card() override;
};
