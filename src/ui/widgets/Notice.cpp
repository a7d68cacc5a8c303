#include "Notice.h"

#include "Buttons.h"
#include "theme/IconFont.h"
#include "theme/Icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

Notice::Notice(const QString& text, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("notice"));
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 8, 8);
    row->setSpacing(8);
    m_text = new QLabel(text, this);
    m_text->setObjectName(QStringLiteral("noticeText"));
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(m_text, 1);
}

Notice::~Notice() = default;

QString Notice::text() const
{
    return m_text->text();
}

void Notice::setText(const QString& text)
{
    m_text->setText(text);
}

QPushButton* Notice::setAction(const QString& label, std::function<void()> action)
{
    auto* button = new QPushButton(label, this);
    button->setObjectName(QStringLiteral("noticeAction"));
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
        action();
        Q_EMIT finished();
    });
    layout()->addWidget(button);
    return button;
}

void Notice::triggerAction()
{
    if (auto* button = findChild<QPushButton*>(QStringLiteral("noticeAction")))
        button->click();
}

void Notice::setDismissible()
{
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("noticeDismiss"));
    close->setAutoRaise(true);
    close->setIcon(IconFont::icon(Icons::close, QPalette::ToolTipText));
    close->setToolTip(QStringLiteral("Закрыть"));
    connect(close, &QToolButton::clicked, this, &Notice::finished);
    layout()->addWidget(close);
}
