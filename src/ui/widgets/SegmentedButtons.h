#pragma once

#include <QList>
#include <QWidget>

class QPushButton;

// A segmented switch: a row of joined buttons of which exactly one is selected.
class SegmentedButtons final : public QWidget
{
    Q_OBJECT

public:
    struct Segment
    {
        QString objectName;
        QString text;
        char16_t icon; // of Icons; 0: text alone
    };

    explicit SegmentedButtons(const QList<Segment>& segments, QWidget* parent = nullptr);
    ~SegmentedButtons() override;

    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);

Q_SIGNALS:
    void currentChanged(int index);

private:
    QList<QPushButton*> m_buttons;
    int m_current = 0;
};
