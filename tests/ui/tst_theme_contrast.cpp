// Every text and icon colour of both themes against what it is painted on: 4,5 : 1 for text,
// 3 : 1 for large text and the outlines of controls (WCAG 2.1, relative luminance). Measured from
// the theme's own colours, and from what the widgets really paint where a style decides.
#include "TestMain.h"
#include "models/TaxPayment.h"
#include "pages/taxes/TaxCalendarCard.h"
#include "theme/AppStyle.h"
#include "theme/TextFont.h"
#include "theme/Theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTest>
#include <cmath>

namespace {

double channel(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& color)
{
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

// `colour` painted over `background` (a colour with alpha shows the background through).
QColor over(const QColor& colour, const QColor& background)
{
    const double a = colour.alphaF();
    return QColor::fromRgbF(colour.redF() * a + background.redF() * (1 - a),
                            colour.greenF() * a + background.greenF() * (1 - a),
                            colour.blueF() * a + background.blueF() * (1 - a));
}

double contrast(const QColor& foreground, const QColor& background)
{
    const double a = luminance(over(foreground, background));
    const double b = luminance(background);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(a.redF() * (1 - t) + b.redF() * t, a.greenF() * (1 - t) + b.greenF() * t,
                            a.blueF() * (1 - t) + b.blueF() * t);
}

constexpr double text = 4.5;
constexpr double large = 3.0; // large text, icons and the outlines of controls

} // namespace

class ThemeContrastTest : public QObject
{
    Q_OBJECT

public:
    explicit ThemeContrastTest(TestHome&) {}

private Q_SLOTS:
    void colourPairs_data();
    void colourPairs();
    void uncheckedBoxesShowOnCards_data();
    void uncheckedBoxesShowOnCards();
    void pastCalendarRowsStayReadable_data();
    void pastCalendarRowsStayReadable();
    void textFontWritesRussian_data();
    void textFontWritesRussian();
};

void ThemeContrastTest::colourPairs_data()
{
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("minimum");
    for (const Theme& t : {Theme::light(), Theme::dark()}) {
        const char* variant = t.isDark ? "dark" : "light";
        const auto row = [&](const char* name, const QColor& foreground, const QColor& background, double minimum) {
            QTest::addRow("%s: %s", variant, name) << foreground << background << minimum;
        };
        const QColor warningTint = mix(t.card, t.warning, t.isDark ? 0.12 : 0.08);
        const QColor errorTint = mix(t.card, t.error, t.isDark ? 0.12 : 0.06);
        const QColor fieldFill = mix(t.card, t.primary, t.isDark ? 0.06 : 0.04);
        row("text on a card", t.text, t.card, text);
        row("text on the window", t.text, t.window, text);
        row("muted text on a card", t.mutedText, t.card, text);
        row("muted text on the window", t.mutedText, t.window, text);
        row("muted text in a field", t.mutedText, fieldFill, text);
        row("text in a field", t.text, fieldFill, text);
        row("primary text on a card", t.primary, t.card, text);
        row("error text on a card", t.error, t.card, text);
        row("error text on its tint", t.error, errorTint, text);
        row("income on a card", t.income, t.card, text);
        row("expense on a card", t.expense, t.card, text);
        row("warning text on a card", t.warning, t.card, text);
        row("warning text on its tint", t.warning, warningTint, text);
        row("filled button", t.onPrimary, t.primary, text);
        row("tax hero", t.onPrimaryContainer, t.primaryContainer, text);
        row("notice", t.onInverseSurface, t.inverseSurface, text);
        row("notice action", t.inversePrimary, t.inverseSurface, text);
        row("field outline on a card", t.outline, t.card, large);
        row("field outline on the window", t.outline, t.window, large);
        row("focus outline on a card", t.primary, t.card, large);
    }
}

void ThemeContrastTest::colourPairs()
{
    QFETCH(QColor, foreground);
    QFETCH(QColor, background);
    QFETCH(double, minimum);
    const double ratio = contrast(foreground, background);
    QVERIFY2(ratio >= minimum, qPrintable(QStringLiteral("%1 on %2: %3 : 1, at least %4 : 1")
                                              .arg(foreground.name(QColor::HexArgb), background.name())
                                              .arg(ratio, 0, 'f', 2)
                                              .arg(minimum)));
}

void ThemeContrastTest::uncheckedBoxesShowOnCards_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

// An unticked box of a table or a form, as the application's style paints it on a card: its
// outline's strongest pixel stands out 3 : 1.
void ThemeContrastTest::uncheckedBoxesShowOnCards()
{
    QFETCH(bool, dark);
    const Theme theme = dark ? Theme::dark() : Theme::light();
    Theme::apply(theme);
    AppStyle style;
    for (const QStyle::PrimitiveElement element :
         {QStyle::PE_IndicatorItemViewItemCheck, QStyle::PE_IndicatorCheckBox}) {
        QImage image(24, 24, QImage::Format_RGB32);
        image.fill(theme.card);
        QStyleOptionButton option;
        option.rect = QRect(3, 3, 18, 18);
        option.state = QStyle::State_Enabled | QStyle::State_Off;
        option.palette = theme.palette();
        {
            QPainter painter(&image);
            style.drawPrimitive(element, &option, &painter);
        }
        double strongest = 1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                strongest = std::max(strongest, contrast(image.pixelColor(x, y), theme.card));
        }
        QVERIFY2(strongest >= large, qPrintable(QStringLiteral("%1 : 1").arg(strongest, 0, 'f', 2)));
    }
}

void ThemeContrastTest::pastCalendarRowsStayReadable_data()
{
    uncheckedBoxesShowOnCards_data();
}

// Past rows of the payments' calendar are muted, not greyed out as disabled: still text to read.
void ThemeContrastTest::pastCalendarRowsStayReadable()
{
    QFETCH(bool, dark);
    const Theme theme = dark ? Theme::dark() : Theme::light();
    Theme::apply(theme);
    TaxPayment past;
    past.kind = QStringLiteral("contributions_fixed");
    past.period = QStringLiteral("2025 год");
    past.periodCode = QStringLiteral("2025");
    past.dueDate = QDate(2025, 12, 28);
    past.amount = 0; // nothing to pay: a past row, neither overdue nor paid
    TaxCalendarCard card(2025, {past}, QStringLiteral("₽"), QDate(2026, 3, 1));
    card.ensurePolished();
    const QList<QLabel*> labels = card.findChildren<QLabel*>(QStringLiteral("paymentDate"));
    QCOMPARE(labels.size(), 1);
    QLabel* date = labels.first();
    QCOMPARE(date->property("paymentState").toString(), QStringLiteral("past"));
    date->ensurePolished();
    const QPalette::ColorGroup group = date->isEnabled() ? QPalette::Active : QPalette::Disabled;
    const double ratio = contrast(date->palette().color(group, QPalette::WindowText), theme.card);
    QVERIFY2(ratio >= text, qPrintable(QStringLiteral("%1 : 1").arg(ratio, 0, 'f', 2)));
}

void ThemeContrastTest::textFontWritesRussian_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QStringList>("cyrillic"); // the families that write it
    QTest::addColumn<QString>("chosen");
    QTest::newRow("Windows: Segoe UI") << "Segoe UI" << QStringList{"Segoe UI", "Tahoma"}
                                       << QStringList{"Segoe UI", "Tahoma"} << "Segoe UI";
    QTest::newRow("Wine's dialog font") << "MS Shell Dlg 2" << QStringList{"Tahoma", "DejaVu Sans"}
                                        << QStringList{"Tahoma", "DejaVu Sans"} << "Tahoma";
    QTest::newRow("a Tahoma without Cyrillic")
        << "MS Shell Dlg 2" << QStringList{"Tahoma", "DejaVu Sans"} << QStringList{"DejaVu Sans"} << "DejaVu Sans";
    QTest::newRow("none can: the system's") << "Symbolic" << QStringList{"Tahoma"} << QStringList{} << "Symbolic";
}

void ThemeContrastTest::textFontWritesRussian()
{
    QFETCH(QString, system);
    QFETCH(QStringList, installed);
    QFETCH(QStringList, cyrillic);
    QFETCH(QString, chosen);
    QCOMPARE(TextFont::readableFamily(system, installed,
                                      [&cyrillic](const QString& family) { return cyrillic.contains(family); }),
             chosen);
    // On this system the application's font, once set, writes Russian.
    TextFont::apply(*qApp);
    QVERIFY(QFontDatabase::writingSystems(QApplication::font().family()).contains(QFontDatabase::Cyrillic));
}

BREVINK_TEST_MAIN(ThemeContrastTest, QApplication)
#include "tst_theme_contrast.moc"
