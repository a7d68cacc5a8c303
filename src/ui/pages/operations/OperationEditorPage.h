#pragma once

#include "OperationFormData.h"
#include "widgets/FormPage.h"

#include <optional>

class DropDownField;
class SegmentedButtons;
class TextField;

// What both operation editors (one operation, a monthly template) share: the reference lists
// loaded at once, the kind switch, the amount, and the currency, project and category lists
// (only the kind's categories; switching the kind takes its first), their checks, and the
// refusal to save while a list is still empty. The project and category lists end with
// "Новый проект…" / "Новая категория…", whose form opens over the editor and whose new entry
// is then chosen. A subclass adds its own fields between them.
class OperationEditorPage : public FormPage
{
    Q_OBJECT

public:
    // The choices of the record being edited. Its project and currency may be switched off
    // since: they are still shown (marked) and kept unless another is picked.
    struct Edited
    {
        qint64 projectId;
        QString projectName;
        qint64 categoryId;
        QString currencyCode;
        QString currencySymbol;
    };

    ~OperationEditorPage() override;

    void _reload() override;
    void _setKind(OperationKind kind);

protected:
    OperationEditorPage(const QString& title, OperationKind kind, std::optional<Edited> edited,
                        QWidget* parent = nullptr);

    // Adds the fields once the lists are loaded: the shared ones through the _add… calls, its
    // own, and "Описание"; the save button follows.
    virtual void _addFields() = 0;
    // The kind has just been switched (the categories are refilled already).
    virtual void _kindChanged() {}
    // What follows a valid form with every choice made; by default writes and closes.
    virtual void _saveComplete();
    // The chosen currency has just changed.
    virtual void _currencyChanged() {}
    // The subclass's own fields, each saying what is wrong with it.
    virtual bool _validateOwn() { return true; }
    // The operation whose kept rate of the day and document the form shows, if any.
    virtual std::optional<qint64> _edited() const { return std::nullopt; }

    void _addKindAndAmount(std::optional<double> amount);
    void _addCurrencyField();
    void _addProjectAndCategory();

    bool _validate() final;
    void _saveValidated() final;

    // The choices: the edited record's at first, the lists' first ones for those still unset.
    const OperationFormData& data() const { return m_data; }
    OperationKind kind() const { return m_kind; }
    double amount() const;
    qint64 projectId() const { return m_projectId.value_or(0); }
    qint64 categoryId() const { return m_categoryId.value_or(0); }
    const QString& currency() const { return m_currency; }
    void setCurrency(const QString& code) { m_currency = code; }
    DropDownField* currencyField() const { return m_currencyField; }

private:
    void _fillProjects();
    void _fillCategories();
    void _addProject();
    void _addCategory();

    std::optional<Edited> m_edited;
    OperationFormData m_data;
    OperationKind m_kind;
    std::optional<qint64> m_projectId;
    std::optional<qint64> m_categoryId;
    QString m_currency;

    SegmentedButtons* m_kindSwitch = nullptr;
    TextField* m_amount = nullptr;
    DropDownField* m_currencyField = nullptr;
    DropDownField* m_projectField = nullptr;
    DropDownField* m_categoryField = nullptr;
};
