#pragma once

#include "models/Project.h"
#include "widgets/FormPage.h"

#include <memory>
#include <optional>

class Switch;
class TextField;

// Adds a project, or edits one (including switching it back on).
class ProjectFormPage final : public FormPage
{
    Q_OBJECT

public:
    explicit ProjectFormPage(const std::optional<Project>& project, QWidget* parent = nullptr);
    ~ProjectFormPage() override;

    // The new project's identifier, once the form has added one.
    std::optional<qint64> addedId() const { return *m_addedId; }

protected:
    bool _validate() override;
    QFuture<void> _write() override;

private:
    // Written by the save's continuation on the database worker, read once the save is delivered.
    std::shared_ptr<std::optional<qint64>> m_addedId = std::make_shared<std::optional<qint64>>();
    std::optional<Project> m_project;
    TextField* m_name;
    TextField* m_description;
    Switch* m_active;
};
