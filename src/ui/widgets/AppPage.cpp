#include "AppPage.h"

#include "Buttons.h"
#include "ConfirmDialog.h"
#include "ElidedLabel.h"
#include "ErrorCard.h"
#include "LoadingCard.h"
#include "async/AppLog.h"
#include "theme/Icons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr int spacing = 12;
constexpr int floatingMargin = 16;
constexpr int titleLineHeight = 48; // the same with or without actions, so titles never jump
constexpr int noticeRoom = 72;      // below the last card, so a notice never hides it
} // namespace

AppPage::AppPage(const QString& title, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("appPage"));
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always there, so its arrival never shifts the centred content; drawn only while the
    // pointer is over a page that scrolls.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->verticalScrollBar()->setObjectName(QStringLiteral("pageScrollBar"));
    m_scroll->setAttribute(Qt::WA_Hover);
    m_scroll->installEventFilter(this);
    m_scroll->setFocusPolicy(Qt::NoFocus); // Tab goes straight to the page's own controls
    // A control reached by the keyboard is scrolled into sight, wherever the focus came from (the
    // scroll area itself only does so for a step between two of its own children). A click
    // leaves the page where it is.
    // Once more after the pending layout, which may still grow the page under a card just loaded.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || QGuiApplication::mouseButtons() != Qt::NoButton || !m_scroll->widget() ||
            !m_scroll->widget()->isAncestorOf(now))
            return;
        m_scroll->ensureWidgetVisible(now);
        QTimer::singleShot(0, now, [this, now] {
            if (now->hasFocus())
                m_scroll->ensureWidgetVisible(now);
        });
    });

    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("pageBody"));
    m_layout = new QVBoxLayout(m_body);
    m_layout->setSpacing(spacing);
    m_layout->addStretch(1);
    m_scroll->setWidget(m_body);

    m_titleLine = new QWidget(m_body);
    m_titleLine->setObjectName(QStringLiteral("titleLine"));
    m_titleLine->setFixedHeight(titleLineHeight);
    auto* line = new QHBoxLayout(m_titleLine);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    m_back = Buttons::icon(Icons::arrowBack, QStringLiteral("Назад (Esc)"), m_titleLine);
    m_back->setAccessibleName(QStringLiteral("Назад"));
    m_back->setObjectName(QStringLiteral("backButton"));
    m_back->hide();
    connect(m_back, &QToolButton::clicked, this, [this] { requestClose(); });
    m_title = new ElidedLabel(title, m_titleLine);
    m_title->setObjectName(QStringLiteral("pageTitle"));
    m_title->setProperty("textRole", QStringLiteral("pageTitle"));
    m_backGap = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    line->addWidget(m_back);
    line->addItem(m_backGap);
    line->addWidget(m_title, 1);
    m_layout->insertWidget(0, m_titleLine);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);
    m_scroll->viewport()->installEventFilter(this); // the centring follows the viewport's width
    _applyWidth();
}

AppPage::~AppPage() = default;

QString AppPage::title() const
{
    return m_title->text();
}

void AppPage::setAction(QWidget* action)
{
    delete m_action;
    m_action = action;
    if (action)
        static_cast<QHBoxLayout*>(m_titleLine->layout())->addWidget(action, 0, Qt::AlignVCenter);
}

void AppPage::setFloatingButton(QAbstractButton* button)
{
    delete m_floating;
    m_floating = button;
    if (button) {
        // The parent is the page and not the scrolled body, so the button stays in place while the
        // content moves. Setting a parent hides a widget, hence show(), and raise() puts it above
        // the scroll area.
        button->setParent(this);
        button->show();
        button->raise();
    }
    // The bottom margin depends on whether there is a floating button, so it is worked out again
    // even when the button was removed.
    _applyWidth();
}

void AppPage::addChild(QWidget* child)
{
    m_children.append(child);
    // Before the closing stretch; a view that scrolls itself takes the height left instead.
    m_layout->insertWidget(m_layout->count() - 1, child, child == m_fillChild ? 1 : 0);
}

// Call this before `child` is added: addChild gives the stretch factor at insertion, and a child
// already in the layout keeps its factor of 0. The move out of the scroll area happens once; later
// calls only change which child is the filling one.
void AppPage::setFillChild(QWidget* child)
{
    m_fillChild = child;
    if (m_scroll->widget() != m_body) // already out of the scroll area
        return;
    // takeWidget gives up the scroll area's ownership without deleting the body; adding it to the
    // page's own layout then makes it a child of the page.
    m_scroll->takeWidget();
    m_scroll->hide();
    layout()->addWidget(m_body);
    // The closing stretch only takes space while the view is not shown.
    m_layout->setStretch(m_layout->count() - 1, 0);
    _applyWidth();
}

void AppPage::setChildren(const QList<QWidget*>& children)
{
    // The list is emptied first because addChild fills it again.
    const QList<QWidget*> old = std::exchange(m_children, {});
    for (QWidget* child : old) {
        // A kept child leaves the layout too, so that it is inserted again in the order of the new
        // list.
        if (children.contains(child))
            m_layout->removeWidget(child); // kept, with its state and focus
        else
            delete child;
    }
    for (QWidget* child : children)
        addChild(child);
}

void AppPage::setBackButtonVisible(bool visible)
{
    m_back->setVisible(visible);
    m_backGap->changeSize(visible ? 8 : 0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // A layout does not notice changeSize on a spacer by itself; without this the old gap would
    // remain.
    m_titleLine->layout()->invalidate();
}

void AppPage::closePage(bool result)
{
    // Only announces the result; removing the page from view is up to whoever is connected to the
    // signal.
    Q_EMIT closed(result);
}

void AppPage::requestClose(std::function<void()> onClosed)
{
    // One closure serves both paths: run at once when nothing would be lost, or handed to the
    // dialog. It reports false, as nothing was saved, and runs `onClosed` after the signal.
    const auto close = [this, onClosed = std::move(onClosed)] {
        closePage(false);
        if (onClosed)
            onClosed();
    };
    if (!hasUnsavedChanges()) {
        close();
        return;
    }
    ConfirmDialog::askToDiscard(this, close);
}

void AppPage::_showLoading()
{
    // Matters when the fill child is among the staying children. Nothing in this class shows it
    // again, so code that renders the result has to.
    if (m_fillChild)
        m_fillChild->hide(); // the card stands in its place
    setChildren(_stayingChildren() << new LoadingCard);
}

void AppPage::_showLoadError(const QString& failure)
{
    qCWarning(appLog).noquote() << "Loading" << objectName() << "failed:" << failure;
    auto* card = new ErrorCard(_loadErrorTitle(), failure, [this] {
        _showLoading();
        _reload();
    });
    if (m_fillChild)
        m_fillChild->hide();
    setChildren(_stayingChildren() << card);
}

void AppPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _applyWidth();
}

bool AppPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        _applyWidth();
    if (watched == m_scroll && (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave))
        _showScrollBar(event->type() == QEvent::HoverEnter);
    return QWidget::eventFilter(watched, event);
}

void AppPage::_showScrollBar(bool hovered)
{
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // A range with maximum above minimum means that the content is taller than the viewport.
    const bool shown = hovered && bar->maximum() > bar->minimum();
    if (bar->property("pageHovered").toBool() == shown)
        return;
    bar->setProperty("pageHovered", shown);
    // Style sheet rules that depend on a property are matched when the widget is polished, so the
    // bar is polished again for the new value to show.
    bar->style()->unpolish(bar);
    bar->style()->polish(bar);
}

void AppPage::setMaxContentWidth(int width)
{
    m_maxContentWidth = width;
    _applyWidth();
}

void AppPage::_applyWidth()
{
    const bool wide = width() >= wideFrom;
    const int available = m_fillChild ? width() : m_scroll->viewport()->width();
    const int side = wide ? 32 : 16;
    // The content and its side margins take at most m_maxContentWidth, centred; an odd pixel left
    // over (Windows' scroll bar is 17 pixels wide) goes to the right, never to the content.
    const int spare = std::max(0, available - m_maxContentWidth);
    const int inset = spare / 2;
    int bottom = (wide ? 36 : 24) + noticeRoom;
    if (m_floating)
        bottom += m_floating->sizeHint().height() + floatingMargin;
    m_layout->setContentsMargins(inset + side, wide ? 28 : 8, spare - inset + side, bottom);
    _placeFloatingButton();
}

void AppPage::_placeFloatingButton()
{
    if (!m_floating)
        return;
    const QSize size = m_floating->sizeHint();
    // On a page of 1000 by 700 a button of 150 by 56 lands at x 834, y 628, 16 pixels from the
    // right and bottom edges.
    m_floating->setGeometry(width() - size.width() - floatingMargin, height() - size.height() - floatingMargin,
                            size.width(), size.height());
}
