#include "FormPage.h"

#include "Buttons.h"
#include "Notices.h"
#include "TextField.h"
#include "async/Deliver.h"
#include "theme/Icons.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

FormPage::FormPage(const QString& title, QWidget* parent) : AppPage(title, parent)
{
    setMaxContentWidth(formWidth);
}

FormPage::~FormPage() = default;

TextField* FormPage::addTextField(const QString& name, const QString& label)
{
    auto* field = new TextField(name, label);
    connect(field, &TextField::submitted, this, &FormPage::_save);
    addChild(field);
    return field;
}

TextField* FormPage::addDescriptionField(const QString& text)
{
    constexpr int limit = 200;
    TextField* field = addTextField(QStringLiteral("description"), QStringLiteral("Описание"));
    field->edit()->setMaxLength(limit); // a longer paste is cut to the limit
    auto* counter = new QLabel;
    counter->setObjectName(QStringLiteral("descriptionCounter"));
    counter->setProperty("textRole", QStringLiteral("fieldLabel"));
    counter->setAlignment(Qt::AlignRight);
    const auto count = [counter](const QString& now) {
        counter->setText(QStringLiteral("%1 / %2").arg(now.size()).arg(limit));
    };
    connect(field->edit(), &QLineEdit::textChanged, counter, count);
    field->setText(text);
    count(field->text());
    addChild(counter);
    return field;
}

void FormPage::addSaveButton()
{
    m_save = Buttons::filled(m_saveLabel, Icons::check);
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_save->setToolTip(m_saveLabel + QStringLiteral(" (Enter)"));
    connect(m_save, &QPushButton::clicked, this, &FormPage::_save);
    addChild(m_save);
    _markFilled();
}

QPushButton* FormPage::dayButton(const QString& name, char16_t icon, std::function<void()> pick)
{
    QPushButton* button = Buttons::outlined(QString(), icon);
    button->setObjectName(name);
    button->setProperty(formValueProperty, true);
    connect(button, &QPushButton::clicked, this, std::move(pick));
    return button;
}

void FormPage::_markFilled()
{
    m_filled = _state();
}

void FormPage::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        _save();
        return;
    }
    AppPage::keyPressEvent(event);
}

bool FormPage::hasUnsavedChanges() const
{
    return m_filled && !m_saving && _state() != *m_filled;
}

QStringList FormPage::_state() const
{
    QStringList values;
    for (const QWidget* widget : findChildren<QWidget*>()) {
        if (const auto* line = qobject_cast<const QLineEdit*>(widget); line && !line->isReadOnly())
            values << line->text();
        else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            values << combo->currentText();
        else if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget))
            values << text->toPlainText();
        else if (const auto* slider = qobject_cast<const QAbstractSlider*>(widget);
                 slider && !qobject_cast<const QScrollBar*>(widget))
            values << QString::number(slider->value());
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            if (button->isCheckable())
                values << QString::number(button->isChecked());
            else if (button->property(formValueProperty).toBool())
                values << button->text();
        }
    }
    return values;
}

void FormPage::_save()
{
    // A form whose fields are still loading has no save button yet.
    if (m_saving || !m_save || !m_save->isEnabled() || !_validate())
        return;
    _saveValidated();
}

void FormPage::_saveValidated()
{
    _writeAndClose(_write());
}

void FormPage::_setSaving(bool saving)
{
    m_saving = saving; // a second Enter while the write runs must not write twice
    if (!m_save)
        return;
    m_save->setEnabled(!saving);
    m_save->setText(saving ? QStringLiteral("Сохранение") : m_saveLabel);
}

void FormPage::_writeAndClose(QFuture<void> write)
{
    _setSaving(true);
    // A failed write keeps the form open with its input and says why.
    deliver(
        this, std::move(write),
        [this] {
            if (const QString saved = _savedNotice(); !saved.isEmpty())
                showNotice(this, saved);
            closePage(true);
        },
        [this](const QString& failure) {
            _setSaving(false);
            showFailureNotice(this, _failurePrefix(), failure);
        });
}

bool FormPage::require(TextField* field, bool valid, const QString& message)
{
    field->setError(valid ? QString() : message);
    return valid;
}
