#include "NavigationRail.h"

#include "NavigationDestinations.h"
#include "theme/Icons.h"
#include "theme/Theme.h"
#include "widgets/GlyphLabel.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {
// The round badge in the primary colour at the top of the rail.
class WalletBadge final : public QWidget
{
public:
    explicit WalletBadge(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("walletBadge"));
        setFixedSize(48, 48);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new GlyphLabel(Icons::wallet, 26, GlyphLabel::Tone::OnPrimary, this), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::current().primary);
        painter.drawEllipse(rect());
    }
};
} // namespace

NavigationRail::NavigationRail(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("navigationRail"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 18, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(new WalletBadge(this), 0, Qt::AlignHCenter);
    layout->addSpacing(18);
    m_destinations = new NavigationDestinations(NavigationButton::Mode::Rail, this, layout);
    layout->addStretch(1);
    setExtended(false);
}

NavigationRail::~NavigationRail() = default;

void NavigationRail::setExtended(bool extended)
{
    m_extended = extended;
    m_destinations->setMode(extended ? NavigationButton::Mode::ExtendedRail : NavigationButton::Mode::Rail);
    setFixedWidth(extended ? 240 : 80);
}
