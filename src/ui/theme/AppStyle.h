#pragma once

#include <QProxyStyle>

// Fusion, with check boxes drawn in the theme's colours: Fusion outlines an unticked box in a
// shade of the window colour, which all but disappears on a dark card (1.1 : 1). The box here
// has the theme's outline (at least 3 : 1 against a card) and a ticked one the primary colour.
class AppStyle final : public QProxyStyle
{
    Q_OBJECT

public:
    AppStyle();
    ~AppStyle() override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    static void _drawCheckBox(const QStyleOption* option, QPainter* painter);
};
