#include "ProjectsPage.h"

#include "ProjectFormPage.h"
#include "data/AppDatabase.h"
#include "theme/Icons.h"
#include "widgets/Badge.h"
#include "widgets/EmptyState.h"
#include "widgets/RowCard.h"

ProjectsPage::ProjectsPage(QWidget* parent)
    : ListPage(QStringLiteral("Проекты"), QStringLiteral("Добавить проект"), parent)
{
    setObjectName(QStringLiteral("projectsPage"));
    _reload();
}

ProjectsPage::~ProjectsPage() = default;

void ProjectsPage::_reload()
{
    _showNewest(AppDatabase::instance().getAllProjects(), [this](const QList<Project>& projects) { _show(projects); });
}

void ProjectsPage::_show(const QList<Project>& projects)
{
    if (projects.isEmpty()) {
        setChildren({new EmptyState(Icons::folder, QStringLiteral("Проектов пока нет"),
                                    QStringLiteral("Добавьте проект для группировки операций."))});
        return;
    }
    QList<QWidget*> cards;
    for (const Project& project : projects) {
        RowCard* card = editableRow(
            new Badge(Icons::folder, Badge::Tone::PrimaryContainer), project.name,
            project.description.value_or(QString()), [this, project] { _open(project); }, Removal::SwitchOff,
            [this, id = project.id] { _delete(id); });
        card->setObjectName(QStringLiteral("projectCard"));
        cards << card;
    }
    setChildren(cards);
}

void ProjectsPage::_open(const std::optional<Project>& project)
{
    _openForm(new ProjectFormPage(project));
}

void ProjectsPage::_delete(qint64 id)
{
    _runThenReload(AppDatabase::instance().deleteProject(id));
}
