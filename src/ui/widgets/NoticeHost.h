#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "Notice.h"

// Shows notices at the bottom of a window, one at a time: a new notice replaces the one shown.
class NoticeHost final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int shortNoticeMs = 4000;

    // The host of `widget`'s window, created on first use.
    static NoticeHost* of(QWidget* widget);
    ~NoticeHost() override;

    // A short notice that disappears after four seconds.
    void showShort(const QString& text);
    // A notice that stays until its action is pressed or it is dismissed.
    void showSticky(const QString& text, const QString& actionLabel, std::function<void()> action);

    // Keeps notices above a bar at the bottom of the window.
    void setBottomInset(int inset);
    Notice* currentNotice() const { return m_notice; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit NoticeHost(QWidget* window);
    void _show(Notice* notice);
    void _dismiss();
    void _place();

    QPointer<Notice> m_notice;
    QTimer m_timer;
    int m_bottomInset = 0;
};
