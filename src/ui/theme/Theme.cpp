#include "Theme.h"

#include <QApplication>

namespace {
Theme currentTheme = Theme::light();

QString rgba(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}
} // namespace

Theme Theme::light()
{
    Theme t;
    t.isDark = false;
    t.primary = QColor(0x1D, 0x7A, 0x8C);
    t.onPrimary = Qt::white;
    t.primaryContainer = QColor(0xC4, 0xEC, 0xF5);
    t.onPrimaryContainer = QColor(0x00, 0x1F, 0x26);
    t.error = QColor(0xBA, 0x1A, 0x1A);
    t.window = QColor(0xF4, 0xF6, 0xF9);
    t.card = Qt::white;
    t.cardBorder = QColor(0xE2, 0xE8, 0xF0);
    t.text = QColor(0x17, 0x1D, 0x1E);
    t.mutedText = QColor(0x3F, 0x48, 0x4B);
    t.outline = QColor(0x6F, 0x79, 0x7B);
    t.inverseSurface = QColor(0x2B, 0x31, 0x33);
    t.onInverseSurface = QColor(0xEC, 0xF2, 0xF3);
    t.inversePrimary = QColor(0x83, 0xD2, 0xE4);
    t.income = QColor(0x2E, 0x7D, 0x32);
    t.expense = QColor(0xC6, 0x28, 0x28);
    t.warning = QColor(0xB3, 0x47, 0x00); // as text on a card: 5.5 : 1 (#E65C00 was 3.6 : 1)
    return t;
}

Theme Theme::dark()
{
    Theme t;
    t.isDark = true;
    t.primary = QColor(0x83, 0xD2, 0xE4);
    t.onPrimary = QColor(0x00, 0x36, 0x3F);
    t.primaryContainer = QColor(0x00, 0x4E, 0x5B);
    t.onPrimaryContainer = QColor(0xC4, 0xEC, 0xF5);
    t.error = QColor(0xFF, 0xB4, 0xAB);
    t.window = QColor(0x0F, 0x12, 0x16);
    t.card = QColor(0x17, 0x1B, 0x21);
    t.cardBorder = QColor(255, 255, 255, 15); // white at 6 %
    t.text = QColor(0xDE, 0xE3, 0xE5);
    t.mutedText = QColor(0xBF, 0xC8, 0xCB);
    t.outline = QColor(0x89, 0x92, 0x95);
    t.inverseSurface = QColor(0xDE, 0xE3, 0xE5);
    t.onInverseSurface = QColor(0x2B, 0x31, 0x33);
    t.inversePrimary = QColor(0x00, 0x5F, 0x6E); // a notice's action on its light surface: 5.6 : 1
    t.income = QColor(0x81, 0xC7, 0x84);
    t.expense = QColor(0xEF, 0x9A, 0x9A);
    t.warning = QColor(0xFF, 0xB7, 0x4D);
    return t;
}

const Theme& Theme::current()
{
    return currentTheme;
}

void Theme::apply(const Theme& theme)
{
    currentTheme = theme;
    qApp->setPalette(theme.palette());
    qApp->setStyleSheet(theme.styleSheet());
}

QPalette Theme::palette() const
{
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, card);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::PlaceholderText, mutedText);
    p.setColor(QPalette::Button, card);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, error);
    p.setColor(QPalette::Highlight, primary);
    p.setColor(QPalette::HighlightedText, onPrimary);
    p.setColor(QPalette::Link, primary);
    p.setColor(QPalette::ToolTipBase, inverseSurface);
    p.setColor(QPalette::ToolTipText, onInverseSurface);
    p.setColor(QPalette::Mid, cardBorder);
    QColor disabled = text;
    disabled.setAlphaF(0.38f);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

QString Theme::styleSheet() const
{
    QColor hover = text;
    hover.setAlphaF(0.08f);
    const QColor hoverCard = isDark ? card.lighter(125) : QColor(0xF8, 0xFA, 0xFC);
    QColor disabledFill = text;
    disabledFill.setAlphaF(0.12f);
    QString css = QStringLiteral(R"(
QScrollArea, QScrollArea > QWidget > QWidget#pageBody { background: transparent; border: none; }
Card { background: @card; border: 1px solid @border; border-radius: 16px; }
RowCard[clickable="true"]:hover { background: @hoverCard; }
RowCard:focus { border: 1px solid @primary; }
RowCard[inactive="true"] { background: @inactiveCard; }
QLabel[textRole="amount"] { font-size: 15px; font-weight: 700; }
QLabel[textRole="fieldLabel"] { color: @muted; font-size: 13px; }
QLabel[textRole="fieldError"] { color: @error; font-size: 12px; }
QLineEdit { background: @card; border: 1px solid @outline; border-radius: 8px; padding: 9px 12px; min-height: 20px; }
QLineEdit:focus { border: 2px solid @primary; padding: 8px 11px; }
QLineEdit[invalid="true"] { border: 2px solid @error; padding: 8px 11px; }
QLineEdit:disabled, QComboBox:disabled { color: @muted; background: transparent; }
QComboBox { background: @fieldFill; color: @text; border: 1px solid @border; border-radius: 8px; padding: 9px 40px 9px 12px; min-height: 20px; combobox-popup: 0; }
QComboBoxPrivateContainer { background: @card; border: 1px solid @outline; padding: 0; }
QComboBox:hover { background: @fieldFillHover; }
QComboBox:focus { border: 1px solid @primary; }
QComboBox::drop-down { border: none; width: 36px; }
QComboBox::down-arrow { image: none; }
QListView#dropDownList { background: @card; color: @text; border: none; padding: 4px; outline: 0; }
QListView#dropDownList::item { padding: 8px 12px; border-radius: 6px; min-height: 20px; }
QListView#dropDownList::item:hover { background: @hover; }
QListView#dropDownList::item:selected { background: @primaryContainer; color: @onPrimaryContainer; }
QPushButton[chip="true"] { background: transparent; color: @text; border: 1px solid @outline; border-radius: 8px; padding: 6px 12px; min-height: 18px; }
QPushButton[chip="true"]:hover { background: @hover; }
QPushButton[chip="true"]:checked { background: @primaryContainer; color: @onPrimaryContainer; border: 1px solid @primaryContainer; }
QDialog { background: @window; }
QFrame#dialogCard { background: @card; border: 1px solid @border; border-radius: 20px; }
QLabel[textRole="dialogTitle"] { font-size: 20px; font-weight: 600; }
QFrame#dialogCard QScrollArea > QWidget > QWidget { background: transparent; }
QFrame#exportSummary { background: @primaryContainer; border-radius: 12px; }
QFrame#exportSummary QLabel { color: @onPrimaryContainer; }
QListView[cardList="true"] { background: transparent; border: none; }
QMenu#actionMenu { background: @card; border: 1px solid @outline; border-radius: 10px; padding: 6px; }
QMenu#actionMenu::item { background: transparent; padding: 8px 24px 8px 14px; border-radius: 6px; }
QMenu#actionMenu::item:selected { background: @hover; }
QScrollBar#pageScrollBar:vertical { background: transparent; width: 10px; margin: 2px 2px 2px 0; }
QScrollBar#pageScrollBar::handle:vertical { background: transparent; border-radius: 4px; min-height: 32px; }
QScrollBar#pageScrollBar[pageHovered="true"]::handle:vertical { background: @scrollHandle; }
QScrollBar#pageScrollBar::handle:vertical:hover, QScrollBar#pageScrollBar::handle:vertical:pressed { background: @scrollHandleActive; }
QScrollBar#pageScrollBar::add-line, QScrollBar#pageScrollBar::sub-line { height: 0; border: none; background: transparent; }
QScrollBar#pageScrollBar::add-page, QScrollBar#pageScrollBar::sub-page { background: transparent; }
QPushButton[segment] { background: transparent; color: @text; border: 1px solid @outline; padding: 8px 16px; min-height: 20px; }
QPushButton[segment]:checked { background: @primaryContainer; color: @onPrimaryContainer; font-weight: 600; }
QPushButton[segment="first"] { border-top-left-radius: 18px; border-bottom-left-radius: 18px; border-right: none; }
QPushButton[segment="last"] { border-top-right-radius: 18px; border-bottom-right-radius: 18px; }
QLabel[textRole="pageTitle"] { font-size: 26px; font-weight: 700; }
QLabel[textRole="titleMedium"] { font-size: 16px; font-weight: 500; }
QLabel[textRole="sectionTitle"] { font-size: 16px; font-weight: 700; }
QLabel[textRole="muted"] { color: @muted; }
QPushButton[variant="filled"] { background: @primary; color: @onPrimary; border: none; border-radius: 18px; padding: 9px 22px; min-height: 20px; font-weight: 500; }
QPushButton[variant="filled"]:disabled { background: @disabledFill; color: @muted; }
QPushButton[variant="outlined"] { background: transparent; color: @primary; border: 1px solid @outline; border-radius: 18px; padding: 8px 22px; min-height: 20px; font-weight: 500; }
QPushButton[variant="outlined"]:hover, QPushButton[variant="text"]:hover { background: @hover; }
QPushButton[variant="text"] { background: transparent; color: @primary; border: none; border-radius: 18px; padding: 8px 12px; min-height: 20px; font-weight: 500; }
QToolButton[variant="icon"] { background: transparent; border: none; border-radius: 20px; padding: 8px; }
QToolButton[variant="icon"]:hover { background: @hover; }
QToolButton[variant="icon"]::menu-indicator { image: none; width: 0px; }
QToolButton[variant="fab"] { background: @primaryContainer; color: @onPrimaryContainer; border: none; border-radius: 16px; padding: 14px 18px; font-weight: 600; }
QPushButton, QToolButton { outline: none; }
QPushButton[variant="filled"]:focus { border: 2px solid @text; padding: 7px 20px; }
QPushButton[variant="outlined"]:focus { border: 2px solid @primary; padding: 7px 21px; }
QPushButton[variant="text"]:focus { border: 2px solid @primary; padding: 6px 10px; }
QToolButton[variant="icon"]:focus { border: 2px solid @primary; padding: 6px; }
QToolButton[variant="fab"]:focus { border: 2px solid @onPrimaryContainer; padding: 12px 16px; }
QPushButton[chip="true"]:focus { border: 2px solid @primary; padding: 5px 11px; }
QPushButton[analyticsTab="true"]:focus { border: 2px solid @primary; padding: 3px 10px; }
QPushButton[segment]:focus { border: 2px solid @primary; padding: 7px 15px; }
Notice { background: @inverse; border-radius: 8px; }
Notice QLabel { color: @onInverse; }
Notice QPushButton { background: transparent; color: @inversePrimary; border: none; padding: 6px 10px; font-weight: 600; }
QToolTip { background: @inverse; color: @onInverse; border: none; padding: 4px 8px; }
TaxHero { background: @primaryContainer; border-radius: 16px; }
TaxHero QLabel { color: @onPrimaryContainer; }
QLabel[textRole="hero"] { font-size: 34px; font-weight: 700; }
QLabel#taxChip { background: @card; color: @text; border: 1px solid @border; border-radius: 8px; padding: 4px 10px; }
QLabel#limitWarning { color: @error; }
QLabel#vatFromJanuary { color: @warning; font-weight: 600; }
QProgressBar { background: @border; border: none; border-radius: 4px; }
QProgressBar::chunk { background: @primary; border-radius: 4px; }
QLabel:disabled { color: @disabledText; }
QLabel[paymentState="past"] { color: @muted; }
QLabel[paymentState="next"] { color: @primary; font-weight: 700; }
QLabel[paymentState="paid"] { color: @income; }
QLabel[paymentState="overdue"] { color: @error; font-weight: 600; }
QFrame#divider { border: none; background: @border; min-height: 1px; max-height: 1px; }
QSlider::groove:horizontal { height: 4px; background: @border; border-radius: 2px; }
QSlider::sub-page:horizontal { background: @primary; border-radius: 2px; }
QSlider::handle:horizontal { background: @primary; width: 18px; height: 18px; margin: -7px 0; border-radius: 9px; }
QFrame#taxLimitWarning[tone="warning"] { background: @warningTint; border: 1px solid @warning; border-radius: 16px; }
QFrame#taxLimitWarning[tone="critical"] { background: @errorTint; border: 1px solid @error; border-radius: 16px; }
QLabel[textRole="limitTone"] { font-weight: 700; }
QFrame[segmentedTabs="true"] { background: @fieldFillHover; border-radius: 10px; }
QPushButton[analyticsTab="true"] { background: transparent; color: @muted; border: none; border-radius: 8px; padding: 5px 12px; font-weight: 400; }
QPushButton[analyticsTab="true"]:checked { background: @tabSelected; color: @primary; font-weight: 800; }
QLabel[textRole="chartCaption"] { color: @muted; font-size: 12px; }
QScrollArea#pieLegend:focus { border: 2px solid @primary; border-radius: 8px; }
QLabel[textRole="pieTotal"] { font-size: 13px; font-weight: 700; }
QLabel[textRole="legendRow"][highlighted="true"] { color: @primary; font-weight: 800; }
QScrollArea#pieLegend, QWidget#pieLegendBody { background: transparent; }
QFrame#forecastIconBox { background: @primaryTint; border-radius: 12px; }
QLabel[textRole="limitTone"][tone="warning"] { color: @warning; }
QLabel[textRole="limitTone"][tone="critical"] { color: @error; }
QProgressBar[tone="warning"]::chunk { background: @warning; }
QProgressBar[tone="critical"]::chunk { background: @error; }
QLabel[textRole="incomeValue"] { color: @income; font-size: 15px; font-weight: 700; }
QLabel[textRole="expenseValue"] { color: @expense; font-size: 15px; font-weight: 700; }
QLabel[textRole="incomeAmount"] { color: @income; font-size: 17px; font-weight: 700; }
QLabel[textRole="expenseAmount"] { color: @expense; font-size: 17px; font-weight: 700; }
QFrame#balanceHero { background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 1, stop: 0 #0B3D47, stop: 1 #1D7A8C); border-radius: 20px; }
QFrame#balanceHero QLabel { color: white; }
QFrame#balanceHero QLabel#heroCaption { color: rgba(255, 255, 255, 200); font-size: 12px; font-weight: 600; }
QFrame#balanceHero QPushButton#heroIncomeButton { background: white; color: #0E4A55; }
QFrame#balanceHero QPushButton#heroExpenseButton { color: white; border: 1px solid rgba(255, 255, 255, 150); }
QFrame#balanceHero QPushButton#heroExpenseButton:hover { background: rgba(255, 255, 255, 30); }
QFrame#balanceHero QPushButton#heroExpenseButton:focus { border: 2px solid white; padding: 7px 21px; }
QFrame#balanceHero QToolButton:focus { border: 2px solid white; }
)");
    // The card fill tinted with 5 % of the disabled colour.
    const auto mix = [](const QColor& a, const QColor& b, float t) {
        return QColor::fromRgbF(a.redF() * (1 - t) + b.redF() * t, a.greenF() * (1 - t) + b.greenF() * t,
                                a.blueF() * (1 - t) + b.blueF() * t);
    };
    // Switched off reads as dimmed in both themes: towards the window, never lighter in the dark.
    const QColor inactiveCard = isDark ? mix(card, window, 0.7f) : mix(card, mutedText, 0.05f);
    const QColor fieldFill = mix(card, primary, isDark ? 0.06f : 0.04f);
    const QColor fieldFillHover = mix(card, primary, isDark ? 0.12f : 0.08f);
    QColor scrollHandle = mutedText;
    scrollHandle.setAlphaF(0.35f);
    QColor scrollHandleActive = mutedText;
    scrollHandleActive.setAlphaF(0.6f);
    const QPalette p = palette();
    const std::pair<const char*, QColor> colours[] = {
        {"@primaryTint", QColor(primary.red(), primary.green(), primary.blue(), 20)}, // 8 %
        {"@tabSelected", isDark ? QColor(0x26, 0x2B, 0x33) : QColor(Qt::white)},
        {"@warningTint", mix(card, warning, isDark ? 0.12f : 0.08f)},
        {"@errorTint", mix(card, error, isDark ? 0.12f : 0.06f)},
        {"@warning", warning},
        {"@income", income},
        {"@expense", expense},
        {"@inactiveCard", inactiveCard},
        {"@fieldFillHover", fieldFillHover},
        {"@fieldFill", fieldFill},
        {"@scrollHandleActive", scrollHandleActive},
        {"@scrollHandle", scrollHandle},
        {"@disabledText", p.color(QPalette::Disabled, QPalette::Text)},
        {"@error", error},
        {"@text", text},
        {"@card", card},
        {"@border", cardBorder},
        {"@muted", mutedText},
        {"@primaryContainer", primaryContainer},
        {"@onPrimaryContainer", onPrimaryContainer},
        {"@primary", primary},
        {"@onPrimary", onPrimary},
        {"@disabledFill", disabledFill},
        {"@outline", outline},
        {"@hoverCard", hoverCard},
        {"@hover", hover},
        {"@inversePrimary", inversePrimary},
        {"@inverse", inverseSurface},
        {"@onInverse", onInverseSurface},
    };
    for (const auto& [name, colour] : colours)
        css.replace(QLatin1String(name), rgba(colour));
    return css;
}
