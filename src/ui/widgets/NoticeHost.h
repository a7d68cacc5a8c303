#pragma once

#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

#include "Notice.h"

// Shows notices at the bottom of a window: at most one short notice and one sticky notice. A new
// notice replaces the one of its kind; a short notice shows above a sticky one, never removes it.
// A notice without an action only reports: it goes after four seconds and when the user leaves
// the section. One with an action stays until its time runs out or the user acts; that action
// undoes what the notice reports, so Ctrl+Z presses it too.
class NoticeHost final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int shortNoticeMs = 4000;
    static constexpr int actionNoticeMs = 8000; // time to read it and reach for "Отменить"

    // The host of `widget`'s window, created on first use.
    static NoticeHost* of(QWidget* widget);
    ~NoticeHost() override;

    // A short notice that disappears after four seconds, or eight with its one action.
    Notice* showShort(const QString& text, const QString& actionLabel = {}, std::function<void()> action = {});
    // A notice that stays until its action is pressed or it is dismissed, or until `lifetimeMs`
    // pass when given.
    Notice* showSticky(const QString& text, const QString& actionLabel, std::function<void()> action,
                       int lifetimeMs = 0);
    // The user goes to another section: what only reported on the last one goes.
    void leaveSection();

    // Keeps notices above a bar at the bottom of the window.
    void setBottomInset(int inset);
    // The newest notice shown: the short one while it lasts, else the sticky one.
    Notice* currentNotice() const { return m_short ? m_short.data() : m_sticky.data(); }
    Notice* stickyNotice() const { return m_sticky; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit NoticeHost(QWidget* window);
    void _show(QPointer<Notice>& slot, Notice* notice);
    void _dismiss(QPointer<Notice>& slot);
    void _place();

    QPointer<Notice> m_short;
    QPointer<Notice> m_sticky;
    QTimer m_timer;
    QTimer m_stickyTimer;
    QShortcut* m_undo;
    bool m_shortHasAction = false;
    int m_bottomInset = 0;
};
