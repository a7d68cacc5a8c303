#include "SettingsTile.h"

#include "GlyphLabel.h"
#include "theme/Icons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

SettingsTile::SettingsTile(char16_t icon, const QString& title, const QString& subtitle, std::function<void()> onTap,
                           QWidget* parent)
    : Card(parent), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("settingsTile"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(16);
    row->addWidget(new GlyphLabel(icon, 24, GlyphLabel::Tone::Primary, this));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("tileTitle"));
    titleLabel->setProperty("textRole", QStringLiteral("titleMedium"));
    auto* subtitleLabel = new QLabel(subtitle, this);
    subtitleLabel->setObjectName(QStringLiteral("tileSubtitle"));
    subtitleLabel->setProperty("textRole", QStringLiteral("muted"));
    subtitleLabel->setWordWrap(true);
    texts->addWidget(titleLabel);
    texts->addWidget(subtitleLabel);
    row->addLayout(texts, 1);

    if (m_onTap) {
        auto* chevron = new GlyphLabel(Icons::chevronRight, 24, GlyphLabel::Tone::Muted, this);
        chevron->setObjectName(QStringLiteral("chevron"));
        row->addWidget(chevron);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        setProperty("clickable", true);
        setAccessibleName(title);
    }
}

SettingsTile::~SettingsTile() = default;

void SettingsTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_onTap();
    Card::mouseReleaseEvent(event);
}

void SettingsTile::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (m_onTap && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        m_onTap();
        return;
    }
    Card::keyPressEvent(event);
}
