#include "NoticeHost.h"

#include "Notice.h"

#include <QEvent>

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
    connect(&m_timer, &QTimer::timeout, this, &NoticeHost::_dismiss);
}

NoticeHost::~NoticeHost() = default;

void NoticeHost::showShort(const QString& text)
{
    _show(new Notice(text));
    m_timer.start(shortNoticeMs);
}

void NoticeHost::showSticky(const QString& text, const QString& actionLabel, std::function<void()> action)
{
    auto* notice = new Notice(text);
    notice->setAction(actionLabel, std::move(action));
    notice->setDismissible();
    _show(notice);
    m_timer.stop();
}

void NoticeHost::setBottomInset(int inset)
{
    m_bottomInset = inset;
    _place();
}

void NoticeHost::_show(Notice* notice)
{
    delete m_notice;
    m_notice = notice;
    notice->setParent(this);
    connect(notice, &Notice::finished, this, &NoticeHost::_dismiss);
    notice->show();
    show();
    raise();
    _place();
}

void NoticeHost::_dismiss()
{
    m_timer.stop();
    if (m_notice)
        m_notice->deleteLater();
    m_notice = nullptr;
    hide();
}

void NoticeHost::_place()
{
    if (!m_notice || !parentWidget())
        return;
    const QRect area = parentWidget()->rect();
    const int width = std::min(area.width() - 32, 640);
    const int height =
        m_notice->heightForWidth(width) > 0 ? m_notice->heightForWidth(width) : m_notice->sizeHint().height();
    setGeometry((area.width() - width) / 2, area.height() - m_bottomInset - 16 - height, width, height);
    m_notice->setGeometry(0, 0, width, height);
    raise();
}

bool NoticeHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
        _place();
    return QWidget::eventFilter(watched, event);
}
