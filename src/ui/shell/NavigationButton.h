#pragma once

#include <QAbstractButton>

// One destination of the navigation: an icon with an indicator when selected and, depending on
// where it stands, a label beside or below it.
class NavigationButton final : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Mode
    {
        Rail,
        ExtendedRail,
        Bar
    };

    NavigationButton(const QString& label, char16_t icon, Mode mode, QWidget* parent = nullptr);
    ~NavigationButton() override;

    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QRectF _indicatorRect() const;

    char16_t m_icon;
    Mode m_mode;
    bool m_keyboardFocus = false; // a focus ring only when reached by keyboard
};
