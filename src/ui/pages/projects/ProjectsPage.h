#pragma once

#include "models/Project.h"
#include "widgets/ListPage.h"

// "Проекты": every project, the active ones first; add, edit, switch off.
class ProjectsPage final : public ListPage
{
    Q_OBJECT

public:
    explicit ProjectsPage(QWidget* parent = nullptr);
    ~ProjectsPage() override;

    void _reload() override;

private:
    void _openNew() override { _open(std::nullopt); }
    void _open(const std::optional<Project>& project);
    void _delete(qint64 id);
    void _show(const QList<Project>& projects);
};
