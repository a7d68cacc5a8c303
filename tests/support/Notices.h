#pragma once

// For the tests of the interface only (they link the widgets library).

#include "widgets/Notice.h"
#include "widgets/NoticeHost.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

// The text of the newest notice at the bottom of `window`, once one shows; empty when none does.
inline QString waitForNotice(QWidget* window)
{
    NoticeHost* notices = NoticeHost::of(window);
    return QTest::qWaitFor([notices] { return notices->currentNotice() != nullptr; }) ? notices->currentNotice()->text()
                                                                                      : QString();
}

// Every notice of `window` gone, as if its time had run out.
inline void dismissAllNotices(QWidget* window)
{
    NoticeHost* notices = NoticeHost::of(window);
    while (Notice* current = notices->currentNotice()) {
        Q_EMIT current->finished();
        QCoreApplication::processEvents();
    }
}

// A pop-up menu runs its own event loop: the entry `downs` steps below the first is chosen by keys
// from a timer while it is open; `chosen` says it was.
inline void chooseFromTheNextMenu(QObject* context, int downs, bool& chosen)
{
    chosen = false;
    QTimer::singleShot(300, context, [downs, &chosen] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
            chosen = true;
        }
    });
}
