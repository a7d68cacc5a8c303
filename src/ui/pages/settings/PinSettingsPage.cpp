#include "PinSettingsPage.h"

#include "async/Deliver.h"
#include "data/LocalSettings.h"
#include "data/SettingKeys.h"
#include "models/PinLockMode.h"
#include "security/PinHash.h"
#include "shell/PinGate.h"
#include "theme/Icons.h"
#include "widgets/Buttons.h"
#include "widgets/Card.h"
#include "widgets/DropDownField.h"
#include "widgets/Notices.h"
#include "widgets/SettingsTile.h"
#include "widgets/TextField.h"

#include <QComboBox>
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
    // Someone at an unlocked window must not change or remove the PIN without knowing it.
    m_current = new TextField(QStringLiteral("currentPin"), QStringLiteral("Текущий PIN"), card);
    m_current->edit()->setEchoMode(QLineEdit::Password);
    m_current->edit()->setMaxLength(6);
    m_pin = new TextField(QStringLiteral("newPin"), QStringLiteral("Новый PIN"), card);
    m_pin->edit()->setEchoMode(QLineEdit::Password);
    m_pin->edit()->setMaxLength(6);
    m_pin->edit()->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    m_repeat = new TextField(QStringLiteral("repeatPin"), QStringLiteral("Повторите PIN"), card);
    m_repeat->edit()->setEchoMode(QLineEdit::Password);
    m_repeat->edit()->setMaxLength(6);
    m_repeat->edit()->setInputMethodHints(m_pin->edit()->inputMethodHints());
    m_current->edit()->setInputMethodHints(m_pin->edit()->inputMethodHints());
    for (TextField* field : {m_current, m_pin, m_repeat})
        connect(field, &TextField::submitted, this, &PinSettingsPage::_save);
    m_save = Buttons::filled(QString(), Icons::lock, card);
    m_save->setObjectName(QStringLiteral("savePinButton"));
    connect(m_save, &QPushButton::clicked, this, &PinSettingsPage::_save);
    m_removeButton = Buttons::outlined(QStringLiteral("Отключить PIN"), Icons::lockOpen, card);
    m_removeButton->setObjectName(QStringLiteral("removePinButton"));
    connect(m_removeButton, &QPushButton::clicked, this, &PinSettingsPage::_remove);
    layout->addWidget(m_current);
    layout->addWidget(m_pin);
    layout->addWidget(m_repeat);
    layout->addWidget(m_save);
    layout->addWidget(m_removeButton);
    setChildren({card, _lockModeCard()});
    setInitialFocus(m_pin->edit());
    _showState();
    deliver(this, LocalSettings::getString(SettingKeys::pinHash), [this](const std::optional<QString>& hash) {
        m_hash = hash.value_or(QString());
        m_set = !m_hash.isEmpty();
        _showState();
    });
    deliver(this, LocalSettings::getString(SettingKeys::pinLockMode), [this](const std::optional<QString>& mode) {
        const QSignalBlocker quiet(m_mode->comboBox());
        m_mode->comboBox()->setCurrentIndex(int(pinLockModeFromStorage(mode)));
    });
}

QWidget* PinSettingsPage::_lockModeCard()
{
    auto* card = new Card;
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 18, 20, 18);
    m_mode = new DropDownField(QStringLiteral("lockMode"), QStringLiteral("Блокировать"), card);
    // In the order of PinLockMode.
    m_mode->comboBox()->addItems({QStringLiteral("При уходе из окна"), QStringLiteral("При сворачивании"),
                                  QStringLiteral("Через 5 минут без действий")});
    connect(m_mode->comboBox(), &QComboBox::activated, this, &PinSettingsPage::_setLockMode);
    layout->addWidget(m_mode);
    return card;
}

void PinSettingsPage::_setLockMode(int index)
{
    const auto mode = PinLockMode(index);
    deliver(
        this, LocalSettings::setString(SettingKeys::pinLockMode, toStorage(mode)),
        [this, mode] {
            if (PinGate* gate = PinGate::of(this))
                gate->setLockMode(mode);
        },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось сохранить настройку: "), failure);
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
    m_current->setVisible(m_set);
    m_current->setText(QString());
    m_current->setError(QString());
    setInitialFocus(m_set ? m_current->edit() : m_pin->edit());
}

bool PinSettingsPage::_currentPinGiven()
{
    if (!m_set || hashPin(m_current->text().trimmed()) == m_hash) {
        m_current->setError(QString());
        return true;
    }
    m_current->setError(m_current->text().isEmpty() ? QStringLiteral("Введите текущий PIN")
                                                    : QStringLiteral("Неверный текущий PIN"));
    m_current->setText(QString());
    m_current->edit()->setFocus();
    return false;
}

void PinSettingsPage::_save()
{
    if (!_currentPinGiven())
        return;
    const QString pin = m_pin->text().trimmed();
    if (!isValidPin(pin)) {
        showNotice(this, QStringLiteral("PIN должен быть от 4 до 6 цифр"));
        return;
    }
    // Typed twice, so a slip of the finger cannot lock the user out.
    if (m_repeat->text().trimmed() != pin) {
        m_repeat->setError(QStringLiteral("PIN-коды не совпадают"));
        m_repeat->edit()->setFocus();
        return;
    }
    m_repeat->setError(QString());
    const QString hash = hashPin(pin);
    deliver(
        this, LocalSettings::setString(SettingKeys::pinHash, hash),
        [this, hash] {
            m_set = true;
            m_hash = hash;
            m_pin->setText(QString());
            m_repeat->setText(QString());
            if (PinGate* gate = PinGate::of(this))
                gate->setPinHash(hash); // in force from now on, not from the next start
            _showState();
            showNotice(this, QStringLiteral("PIN включён"));
        },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось сохранить PIN: "), failure);
        });
}

void PinSettingsPage::_remove()
{
    if (!_currentPinGiven())
        return;
    deliver(
        this, LocalSettings::setString(SettingKeys::pinHash, QString()),
        [this] {
            m_set = false;
            m_hash.clear();
            m_pin->setText(QString());
            m_repeat->setText(QString());
            if (PinGate* gate = PinGate::of(this))
                gate->setPinHash(QString());
            _showState();
            showNotice(this, QStringLiteral("PIN отключён"));
        },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось отключить PIN: "), failure);
        });
}
