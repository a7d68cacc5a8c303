#include "OverlayDialog.h"

#include "widgets/Buttons.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// How much the window darkens around the card.
constexpr int scrimAlpha = 112;
} // namespace

OverlayDialog::OverlayDialog(const QString& title, QWidget* window)
    : QDialog(window ? window->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      m_window(window ? window->window() : nullptr)
{
    setWindowTitle(title);
    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("dialogCard"));
    m_title = new QLabel(title, m_card);
    m_title->setObjectName(QStringLiteral("dialogTitle"));
    m_title->setProperty("textRole", QStringLiteral("dialogTitle"));
    m_title->setWordWrap(true);
    m_titleRow = new QHBoxLayout;
    m_titleRow->setSpacing(10);
    m_titleRow->addWidget(m_title, 1);
    m_content = new QVBoxLayout;
    m_content->setSpacing(12);
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(8);
    m_buttons->addStretch(1);
    auto* inside = new QVBoxLayout(m_card);
    inside->setContentsMargins(24, 22, 24, 20);
    inside->setSpacing(16);
    inside->addLayout(m_titleRow);
    inside->addLayout(m_content, 1);
    inside->addLayout(m_buttons);

    // The card in the middle at its own size; the rest of the dialog is the dimmed window.
    auto* around = new QGridLayout(this);
    around->setSizeConstraint(QLayout::SetNoConstraint);
    around->setContentsMargins(16, 16, 16, 16);
    around->addWidget(m_card, 1, 1);
    around->setRowStretch(0, 1);
    around->setRowStretch(2, 1);
    around->setColumnStretch(0, 1);
    around->setColumnStretch(2, 1);
    if (m_window)
        m_window->installEventFilter(this);
}

OverlayDialog::~OverlayDialog() = default;

QString OverlayDialog::title() const
{
    return m_title->text();
}

void OverlayDialog::setTitleGlyph(QWidget* glyph)
{
    m_titleRow->insertWidget(0, glyph, 0, Qt::AlignTop);
}

QPushButton* OverlayDialog::addAcceptButton(const QString& text)
{
    QPushButton* button = addActionButton(text);
    connect(button, &QPushButton::clicked, this, &QDialog::accept);
    return button;
}

QPushButton* OverlayDialog::addActionButton(const QString& text, char16_t glyph)
{
    QPushButton* button = Buttons::filled(text, glyph, m_card);
    m_buttons->addWidget(button);
    return button;
}

QPushButton* OverlayDialog::addRejectButton(const QString& text)
{
    QPushButton* button = Buttons::outlined(text, 0, m_card);
    m_buttons->addWidget(button);
    connect(button, &QPushButton::clicked, this, &QDialog::reject);
    return button;
}

void OverlayDialog::openOver(QWidget* context, std::function<void(bool accepted)> onFinished)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    const QPointer<QWidget> alive(context);
    m_answer = connect(this, &QDialog::finished, this, [alive, onFinished = std::move(onFinished)](int result) {
        if (alive)
            onFinished(result == QDialog::Accepted);
    });
    // While the page is being destroyed it is still "alive"; the answer is cut off first.
    connect(context, &QObject::destroyed, this, [this] {
        disconnect(m_answer);
        close();
    });
    open();
}

void OverlayDialog::showEvent(QShowEvent* event)
{
    _cover();
    QDialog::showEvent(event);
}

void OverlayDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_backdrop.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawPixmap(0, 0, m_backdrop);
    painter.fillRect(rect(), QColor(0, 0, 0, scrimAlpha));
}

bool OverlayDialog::eventFilter(QObject* watched, QEvent* event)
{
    // After the window has laid itself out anew: its picture then shows the new size.
    if (watched == m_window && isVisible() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        QMetaObject::invokeMethod(this, &OverlayDialog::_cover, Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}

void OverlayDialog::_cover()
{
    if (!m_window)
        return;
    setGeometry(m_window->geometry());
    m_backdrop = m_window->grab();
    update();
}
