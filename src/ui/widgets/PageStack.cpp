#include "PageStack.h"

#include "AppPage.h"

#include <QApplication>
#include <QPointer>
#include <QShortcut>

PageStack::PageStack(QWidget* parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("pageStack"));
}

PageStack::~PageStack() = default;

PageStack* PageStack::of(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* stack = qobject_cast<PageStack*>(w))
            return stack;
    }
    return nullptr;
}

void PageStack::open(QWidget* opener, AppPage* page, std::function<void(bool)> onClosed)
{
    PageStack* stack = of(opener);
    Q_ASSERT_X(stack, "PageStack::open", "the opener is not inside a page stack");
    stack->_push(opener, page, std::move(onClosed));
}

void PageStack::_push(QWidget* opener, AppPage* page, std::function<void(bool)> onClosed)
{
    QPointer<QWidget> focusBefore = QApplication::focusWidget();
    QPointer<QWidget> openerAlive = opener;
    page->setBackButtonVisible(true);
    addWidget(page);
    setCurrentWidget(page);
    QWidget* preferred = page->initialFocus();
    QPointer<QWidget> focus = preferred ? preferred : static_cast<QWidget*>(page);
    focus->setFocus();
    // A page opened from a menu: the closing menu gives the focus back to its button afterwards.
    QMetaObject::invokeMethod(
        page,
        [focus, page] {
            if (focus && focus->isVisible() && !page->isAncestorOf(QApplication::focusWidget()))
                focus->setFocus();
        },
        Qt::QueuedConnection);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), page);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, page, [page] {
        // An open drop-down list is a popup of the page's own combo box: Esc closes the list only.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        page->requestClose();
    });

    connect(page, &AppPage::closed, this, [=, this](bool result) {
        if (indexOf(page) < 0)
            return; // already closed
        _pop(page);
        if (focusBefore)
            focusBefore->setFocus();
        if (openerAlive && onClosed)
            onClosed(result);
    });
}

void PageStack::_pop(AppPage* page)
{
    removeWidget(page);
    page->hide();
    page->deleteLater();
    setCurrentIndex(count() - 1);
}
