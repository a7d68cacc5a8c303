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
    (preferred ? preferred : static_cast<QWidget*>(page))->setFocus();

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), page);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, page, [page] { page->closePage(false); });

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
