#pragma once

#include <QLabel>

// A bold heading over a group of cards.
class SectionTitle final : public QLabel
{
    Q_OBJECT

public:
    explicit SectionTitle(const QString& text, QWidget* parent = nullptr);
    ~SectionTitle() override;
};
