#pragma once

#include "AppPage.h"

#include <QFuture>
#include <QStringList>
#include <functional>
#include <optional>

class QPushButton;
class TextField;

// A form opened over a list: fields, and at the bottom the filled "Сохранить" button. Saving
// validates (only then), writes, and closes the form reporting true. A failing write leaves the
// form open with its input. Enter in a field saves; Esc and the back arrow close without saving,
// asking first when anything was changed since the form was filled.
class FormPage : public AppPage
{
    Q_OBJECT

public:
    // A desktop form: fields of about 560 pixels, centred.
    static constexpr int formWidth = 624;

    explicit FormPage(const QString& title, QWidget* parent = nullptr);
    ~FormPage() override;

    QPushButton* saveButton() const { return m_save; }
    bool hasUnsavedChanges() const override;
    // Validates (once the form has its save button), then saves.
    void _save();

protected:
    // Enter that no field took (on a list, a switch) saves the form, as it does in a text field.
    void keyPressEvent(QKeyEvent* event) override;

    // Adds a text field whose Enter saves the form.
    TextField* addTextField(const QString& name, const QString& label);
    // Adds "Описание" with `text`: at most 200 characters, with a counter under it.
    TextField* addDescriptionField(const QString& text);
    // A day's button (outlined, with `icon`), named `name`, whose text counts as one of the fields;
    // a click runs `pick`. The page shows the day on it and adds it where it belongs.
    QPushButton* dayButton(const QString& name, char16_t icon, std::function<void()> pick);
    // What the save button says ("Сохранить" unless set before addSaveButton).
    void setSaveLabel(const QString& label) { m_saveLabel = label; }
    // Adds the save button; call it after the fields. What the fields hold then is the form's
    // unchanged state, against which leaving asks "Отменить изменения?".
    void addSaveButton();
    // For a form that puts its stored values into the fields after the save button: what they
    // hold now is the unchanged state.
    void _markFilled();
    // For a value a form keeps outside its fields (a day shown on a button): set the property
    // "formValue" on that widget, and its text counts as one of the fields.
    static constexpr const char* formValueProperty = "formValue";

    // Shows the messages under the fields; true when everything is valid.
    virtual bool _validate() = 0;
    // Shows `message` under `field` unless `valid` (then clears it); gives `valid`.
    static bool require(TextField* field, bool valid, const QString& message);
    virtual QFuture<void> _write() = 0;
    // What follows a valid form: writes and closes. A form with a step between (a question)
    // overrides it.
    virtual void _saveValidated();
    // What a notice says once the form is saved ("Операция сохранена"); nothing by default, as
    // the list the form returns to shows the change.
    virtual QString _savedNotice() const { return {}; }
    // What a failed write's notice starts with.
    virtual QString _failurePrefix() const { return QStringLiteral("Не удалось сохранить: "); }

    // The save button reads "Сохранение" and is disabled while a save runs.
    void _setSaving(bool saving);
    // Runs `write`; closes reporting true when it is done, or keeps the form and says why.
    void _writeAndClose(QFuture<void> write);

private:
    // Every field's value, in the order of the widgets.
    QStringList _state() const;

    QPushButton* m_save = nullptr;
    QString m_saveLabel = QStringLiteral("Сохранить");
    bool m_saving = false;
    std::optional<QStringList> m_filled;
};
