#include "SegmentedButtons.h"

#include "theme/IconFont.h"

#include <QHBoxLayout>
#include <QPushButton>

SegmentedButtons::SegmentedButtons(const QList<Segment>& segments, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < segments.size(); ++i) {
        auto* button = new QPushButton(segments[i].text, this);
        button->setObjectName(segments[i].objectName);
        button->setProperty("segment", i == 0                     ? QStringLiteral("first")
                                       : i == segments.size() - 1 ? QStringLiteral("last")
                                                                  : QStringLiteral("middle"));
        if (segments[i].icon != 0)
            button->setIcon(IconFont::icon(segments[i].icon, QPalette::ButtonText));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, i] {
            setCurrentIndex(i);
            Q_EMIT currentChanged(i);
        });
        row->addWidget(button, 1);
        m_buttons.append(button);
    }
    setCurrentIndex(0);
}

SegmentedButtons::~SegmentedButtons() = default;

void SegmentedButtons::setCurrentIndex(int index)
{
    m_current = index;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(i == index);
}
