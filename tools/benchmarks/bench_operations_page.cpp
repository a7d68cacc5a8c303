// Measures the operations section with real widgets on a ten-year ledger of 100 000 operations
// (or as many as the first argument says): the time from pressing "Все даты" to the rows being
// shown, scrolling from the top to the bottom, the longest time the window stops answering
// meanwhile, the memory it then holds, and typing a search that narrows the rows held.

#include "Await.h"
#include "BenchSupport.h"
#include "TestHome.h"
#include "data/HeapTuning.h"
#include "pages/operations/OperationsPage.h"
#include "shell/AppShell.h"
#include "shell/BrevinkApp.h"
#include "theme/AppStyle.h"
#include "widgets/OperationListModel.h"
#include "widgets/OperationListView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

// The longest gap between two turns of the event loop: how long the window stopped answering.
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { _tick(); });
        m_timer.start();
        m_clock.start();
    }
    void reset()
    {
        m_longest = 0;
        m_last = m_clock.nsecsElapsed();
    }
    double longestMs() const { return double(m_longest) / 1e6; }

private:
    void _tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    HeapTuning::apply();
    TestHome home;
    QApplication app(argc, argv);
    QApplication::setStyle(new AppStyle); // Fusion, with check boxes in the theme's colours
    const int operations = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    seedLedger(home, operations);

    BrevinkApp window;
    window.resize(1280, 800);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.shell()->select(1);
    auto* page = qobject_cast<OperationsPage*>(window.shell()->currentPage());
    if (!QTest::qWaitFor([&] { return page->listModel()->rowCount() > 0; }, 20000))
        return 1;
    const double before = residentMb();

    StallMeter stalls;
    QTest::qWait(50);
    stalls.reset();
    QElapsedTimer shown;
    shown.start();
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("allDatesChip")), Qt::LeftButton);
    const int listed = operations + 2; // and the two examples of a new file
    if (!QTest::qWaitFor([&] { return page->listModel()->rowCount() == listed; }, 120000))
        return 1;
    auto* list = page->findChild<OperationListView*>();
    list->viewport()->repaint(); // the first rows painted
    std::printf("%-44s %8.1f ms (longest stall %.1f ms)\n",
                qPrintable(QStringLiteral("\"Все даты\" to %1 rows shown").arg(listed)),
                double(shown.nsecsElapsed()) / 1e6, stalls.longestMs());

    stalls.reset();
    QElapsedTimer scrolling;
    scrolling.start();
    QScrollBar* bar = list->verticalScrollBar();
    int steps = 0;
    for (int value = 0; value <= bar->maximum(); value += list->viewport()->height() * 50, ++steps) {
        bar->setValue(value);
        list->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    bar->setValue(bar->maximum());
    list->viewport()->repaint();
    QCoreApplication::processEvents();
    std::printf("%-44s %8.1f ms for %d jumps of 50 screens (longest stall %.1f ms)\n", "scroll from top to bottom",
                double(scrolling.nsecsElapsed()) / 1e6, steps + 1, stalls.longestMs());
    const double held = residentMb();
    std::printf("%-44s %8.1f MB resident (%.1f MB with the month listed: the list %.1f MB; %.1f MB of the "
                "whole are pages of the program, its libraries and fonts)\n",
                qPrintable(QStringLiteral("memory: section with %1 rows").arg(listed)), held, before, held - before,
                residentFileMb());

    // Typing "услуги" into the search: each keystroke narrows what is held, on this thread.
    auto* search = page->findChild<QLineEdit*>(QStringLiteral("searchEdit"));
    double slowest = 0;
    stalls.reset();
    for (const QChar letter : QStringLiteral("услуги")) {
        QElapsedTimer keystroke;
        keystroke.start();
        search->insert(QString(letter));
        list->viewport()->repaint();
        slowest = std::max(slowest, double(keystroke.nsecsElapsed()) / 1e6);
    }
    std::printf("%-44s %8.1f ms (rows %d; longest stall %.1f ms)\n", "search \"услуги\": slowest keystroke shown",
                slowest, page->listModel()->rowCount(), stalls.longestMs());

    // The search cleared: every row listed anew, replacing those found.
    stalls.reset();
    search->clear();
    if (!QTest::qWaitFor([&] { return page->listModel()->rowCount() == listed; }, 120000))
        return 1;
    std::printf("%-44s %8.1f ms longest stall\n", "search cleared: all rows listed again", stalls.longestMs());
    return 0;
}
