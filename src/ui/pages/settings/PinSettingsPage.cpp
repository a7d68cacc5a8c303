#include "PinSettingsPage.h"

#include "async/Deliver.h"
#include "data/LocalSettings.h"
#include "data/SettingKeys.h"
#include "security/PinHash.h"
#include "theme/Icons.h"
#include "widgets/Buttons.h"
#include "widgets/Card.h"
#include "widgets/Notices.h"
#include "widgets/SettingsTile.h"
#include "widgets/TextField.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PinSettingsPage::PinSettingsPage(QWidget* parent) : AppPage(QStringLiteral("PIN-код"), parent)
{
    setObjectName(QStringLiteral("pinSettingsPage"));
    setMaxContentWidth(624);
    auto* card = new Card;
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(12);
    m_pin = new TextField(QStringLiteral("newPin"), QStringLiteral("Новый PIN"), card);
    m_pin->edit()->setEchoMode(QLineEdit::Password);
    m_pin->edit()->setMaxLength(6);
    m_pin->edit()->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    connect(m_pin, &TextField::submitted, this, &PinSettingsPage::_save);
    m_save = Buttons::filled(QString(), Icons::lock, card);
    m_save->setObjectName(QStringLiteral("savePinButton"));
    connect(m_save, &QPushButton::clicked, this, &PinSettingsPage::_save);
    m_removeButton = Buttons::outlined(QStringLiteral("Отключить PIN"), Icons::lockOpen, card);
    m_removeButton->setObjectName(QStringLiteral("removePinButton"));
    connect(m_removeButton, &QPushButton::clicked, this, &PinSettingsPage::_remove);
    layout->addWidget(m_pin);
    layout->addWidget(m_save);
    layout->addWidget(m_removeButton);
    setChildren({card});
    setInitialFocus(m_pin->edit());
    _showState();
    deliver(this, LocalSettings::getString(SettingKeys::pinHash), [this](const std::optional<QString>& hash) {
        m_set = !hash.value_or(QString()).isEmpty();
        _showState();
    });
}

PinSettingsPage::~PinSettingsPage() = default;

void PinSettingsPage::_showState()
{
    QList<QWidget*> children = bodyChildren();
    children.removeAll(m_state); // the old tile goes with setChildren
    m_state = new SettingsTile(m_set ? Icons::lock : Icons::lockOpen, QStringLiteral("Состояние"),
                               m_set ? QStringLiteral("Включён") : QStringLiteral("Отключён"));
    m_state->setObjectName(QStringLiteral("pinState"));
    children.prepend(m_state);
    setChildren(children);
    m_save->setText(m_set ? QStringLiteral("Изменить PIN") : QStringLiteral("Включить PIN"));
    m_removeButton->setVisible(m_set);
}

void PinSettingsPage::_save()
{
    const QString pin = m_pin->text().trimmed();
    if (!isValidPin(pin)) {
        showNotice(this, QStringLiteral("PIN должен быть от 4 до 6 цифр"));
        return;
    }
    deliver(
        this, LocalSettings::setString(SettingKeys::pinHash, hashPin(pin)),
        [this] {
            m_set = true;
            _showState();
            showNotice(this, QStringLiteral("PIN включён"));
        },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось сохранить PIN: "), failure);
        });
}

void PinSettingsPage::_remove()
{
    deliver(
        this, LocalSettings::setString(SettingKeys::pinHash, QString()),
        [this] {
            m_set = false;
            m_pin->setText(QString());
            _showState();
            showNotice(this, QStringLiteral("PIN отключён"));
        },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось отключить PIN: "), failure);
        });
}
