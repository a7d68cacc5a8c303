#include "NoticeHost.h"

#include "Notice.h"

#include <QEvent>
#include <QPushButton>

namespace {
constexpr int noticeGap = 8;
} // namespace

NoticeHost* NoticeHost::of(QWidget* widget)
{
    QWidget* window = widget->window();
    if (auto* host = window->findChild<NoticeHost*>(QString(), Qt::FindDirectChildrenOnly))
        return host;
    return new NoticeHost(window);
}

NoticeHost::NoticeHost(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("noticeHost"));
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
    window->installEventFilter(this);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { _dismiss(m_short); });
    m_stickyTimer.setSingleShot(true);
    connect(&m_stickyTimer, &QTimer::timeout, this, [this] { _dismiss(m_sticky); });
    // Only while an undo is offered: a text field keeps its own Ctrl+Z in any case. It lives and
    // dies with the host, which a page that goes may still ask to dismiss its notice.
    m_undo = new QShortcut(QKeySequence::Undo, this);
    m_undo->setEnabled(false);
    connect(m_undo, &QShortcut::activated, this, [this] {
        if (m_short && m_shortHasAction)
            m_short->triggerAction();
    });
}

NoticeHost::~NoticeHost() = default;

Notice* NoticeHost::showShort(const QString& text, const QString& actionLabel, std::function<void()> action)
{
    auto* notice = new Notice(text);
    m_shortHasAction = bool(action);
    if (action) {
        QPushButton* button = notice->setAction(actionLabel, std::move(action));
        button->setToolTip(actionLabel + QStringLiteral(" (") + m_undo->key().toString(QKeySequence::NativeText) +
                           QLatin1Char(')'));
    }
    _show(m_short, notice);
    m_undo->setEnabled(m_shortHasAction);
    m_timer.start(m_shortHasAction ? actionNoticeMs : shortNoticeMs);
    return notice;
}

Notice* NoticeHost::showSticky(const QString& text, const QString& actionLabel, std::function<void()> action,
                               int lifetimeMs)
{
    auto* notice = new Notice(text);
    notice->setAction(actionLabel, std::move(action));
    notice->setDismissible();
    _show(m_sticky, notice);
    if (lifetimeMs > 0)
        m_stickyTimer.start(lifetimeMs);
    else
        m_stickyTimer.stop();
    return notice;
}

void NoticeHost::leaveSection()
{
    if (m_short && !m_shortHasAction)
        _dismiss(m_short);
}

void NoticeHost::setBottomInset(int inset)
{
    m_bottomInset = inset;
    _place();
}

void NoticeHost::_show(QPointer<Notice>& slot, Notice* notice)
{
    delete slot;
    slot = notice;
    notice->setParent(this);
    connect(notice, &Notice::finished, this, [this, notice] { _dismiss(notice == m_short ? m_short : m_sticky); });
    notice->show();
    show();
    raise();
    _place();
}

void NoticeHost::_dismiss(QPointer<Notice>& slot)
{
    if (&slot == &m_short) {
        m_timer.stop();
        m_undo->setEnabled(false);
    } else
        m_stickyTimer.stop();
    if (slot) {
        slot->hide();
        slot->deleteLater();
    }
    slot = nullptr;
    if (!m_short && !m_sticky)
        hide();
    _place();
}

void NoticeHost::_place()
{
    if (!parentWidget() || (!m_short && !m_sticky))
        return;
    const QRect area = parentWidget()->rect();
    const int width = std::min(area.width() - 32, 640);
    const auto heightOf = [width](Notice* notice) {
        return notice->heightForWidth(width) > 0 ? notice->heightForWidth(width) : notice->sizeHint().height();
    };
    // The short notice above the sticky one, both at the bottom.
    int y = 0;
    for (Notice* notice : {m_short.data(), m_sticky.data()}) {
        if (!notice)
            continue;
        const int height = heightOf(notice);
        notice->setGeometry(0, y, width, height);
        y += height + noticeGap;
    }
    const int height = y - noticeGap;
    setGeometry((area.width() - width) / 2, area.height() - m_bottomInset - 16 - height, width, height);
    raise();
}

bool NoticeHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
        _place();
    return QWidget::eventFilter(watched, event);
}
