#include "ProjectFormPage.h"

#include "async/FutureChain.h"
#include "data/AppDatabase.h"
#include "widgets/Switch.h"
#include "widgets/TextField.h"

#include <QLineEdit>

ProjectFormPage::ProjectFormPage(const std::optional<Project>& project, QWidget* parent)
    : FormPage(project ? QStringLiteral("Проект") : QStringLiteral("Новый проект"), parent), m_project(project)
{
    setObjectName(QStringLiteral("projectFormPage"));
    m_name = addTextField(QStringLiteral("name"), QStringLiteral("Название"));
    m_description = addTextField(QStringLiteral("description"), QStringLiteral("Описание"));
    m_active = new Switch(QStringLiteral("Активен"));
    m_active->setObjectName(QStringLiteral("activeSwitch"));
    m_active->setChecked(project ? project->isActive : true);
    addChild(m_active);
    addSaveButton();
    if (project) {
        m_name->setText(project->name);
        m_description->setText(project->description.value_or(QString()));
    }
    _markFilled();
    setInitialFocus(m_name->edit());
}

ProjectFormPage::~ProjectFormPage() = default;

bool ProjectFormPage::_validate()
{
    return require(m_name, !m_name->text().trimmed().isEmpty(), QStringLiteral("Введите название"));
}

QFuture<void> ProjectFormPage::_write()
{
    const ProjectInput input{m_name->text(), m_description->text(), m_active->isChecked()};
    AppDatabase& db = AppDatabase::instance();
    if (m_project)
        return FutureChain::chain(db.updateProject(m_project->id, input), [](int) {});
    return FutureChain::chain(db.addProject(input), [added = m_addedId](qint64 id) { *added = id; });
}
