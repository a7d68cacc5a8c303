#pragma once

#include <QStackedWidget>
#include <functional>

class AppPage;

// The window's stack of pages: the shell at the bottom, and over it the pages opened from it
// (forms, lists opened from the settings hub). A page opened over another fills the window,
// shows the back button and, when it closes, reports its result to its opener (true = saved).
class PageStack final : public QStackedWidget
{
    Q_OBJECT

public:
    explicit PageStack(QWidget* parent = nullptr);
    ~PageStack() override;

    // Opens `page` over the stack that holds `opener`. `onClosed` runs with the page's result
    // only if `opener` still exists by then.
    static void open(QWidget* opener, AppPage* page, std::function<void(bool)> onClosed = {});
    static PageStack* of(QWidget* widget);

    // Pages open over the bottom one.
    int openPageCount() const { return count() - 1; }

private:
    void _push(QWidget* opener, AppPage* page, std::function<void(bool)> onClosed);
    void _pop(AppPage* page);
};
