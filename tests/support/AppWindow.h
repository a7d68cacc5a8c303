#pragma once

// For the tests of the interface only (they link the widgets library).

#include "Await.h"
#include "data/AppDatabase.h"
#include "shell/BrevinkApp.h"
#include "shell/PinGate.h"

#include <QTest>
#include <memory>

// The application window at `size`, shown and exposed, with the seeded database in place.
inline std::unique_ptr<BrevinkApp> openAppWindow(QSize size = {1280, 800})
{
    auto window = std::make_unique<BrevinkApp>();
    window->resize(size);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the window was not exposed");
    await(AppDatabase::instance().getBaseCurrency());
    // Past the PIN gate's reading, so the content (or the lock screen) is what is shown.
    if (!QTest::qWaitFor([&] { return !window->pinGate()->isReading(); }))
        qFatal("the PIN gate did not read the stored hash");
    QCoreApplication::processEvents(); // the content just shown is laid out
    return window;
}
