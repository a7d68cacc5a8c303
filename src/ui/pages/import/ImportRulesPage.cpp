#include "ImportRulesPage.h"

#include "async/JoinFutures.h"
#include "data/AppDatabase.h"
#include "data/SettingKeys.h"
#include "theme/Icons.h"
#include "widgets/Badge.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/EmptyState.h"
#include "widgets/Notices.h"
#include "widgets/RowCard.h"

#include <QHash>

namespace {
// "Проект · Категория"; a project or category gone since is named as such.
QString targetOf(const ImportRule& rule, const QHash<qint64, QString>& projects,
                 const QHash<qint64, QString>& categories)
{
    return projects.value(rule.projectId, QStringLiteral("проект удалён")) + QStringLiteral(" · ") +
           categories.value(rule.categoryId, QStringLiteral("категория удалена"));
}
} // namespace

ImportRulesPage::ImportRulesPage(QWidget* parent) : AppPage(QStringLiteral("Правила импорта"), parent)
{
    setObjectName(QStringLiteral("importRulesPage"));
    _showLoading();
    _reload();
}

ImportRulesPage::~ImportRulesPage() = default;

void ImportRulesPage::_reload()
{
    AppDatabase& db = AppDatabase::instance();
    _showNewest(joinFutures(db.getSetting(SettingKeys::importRules), db.getAllProjects(),
                            db.getCategories(OperationKind::Income), db.getCategories(OperationKind::Expense)),
                [this](const auto& parts) {
                    const auto& [stored, projects, incomes, expenses] = parts;
                    m_rules = ImportRule::fromJson(stored.value_or(QString()));
                    _show(projects, incomes + expenses);
                });
}

void ImportRulesPage::_show(const QList<Project>& projects, const QList<Category>& categories)
{
    if (m_rules.isEmpty()) {
        setChildren({new EmptyState(Icons::bookmark, QStringLiteral("Правил пока нет"),
                                    QStringLiteral("Правило появится, когда при импорте выписки вы нажмёте "
                                                   "«Запомнить для …»."))});
        return;
    }
    QHash<qint64, QString> projectNames;
    for (const Project& project : projects) {
        // A switched-off project is not offered, so its rules are passed over.
        projectNames.insert(project.id, project.isActive ? project.name : project.name + QStringLiteral(" (отключён)"));
    }
    QHash<qint64, QString> categoryNames;
    for (const Category& category : categories)
        categoryNames.insert(category.id, category.name);
    QList<QWidget*> cards;
    for (int i = 0; i < m_rules.size(); ++i) {
        auto* card =
            new RowCard(new Badge(Icons::bookmark, Badge::Tone::PrimaryContainer),
                        QStringLiteral("«%1»").arg(m_rules[i].text), targetOf(m_rules[i], projectNames, categoryNames));
        card->setObjectName(QStringLiteral("ruleCard"));
        card->addDeleteAction([this, i] { _delete(i); });
        cards << card;
    }
    setChildren(cards);
}

void ImportRulesPage::_delete(int index)
{
    const ImportRule rule = m_rules.value(index);
    ConfirmDialog::ask(
        this, QStringLiteral("Удалить правило?"),
        QStringLiteral("Следующие выписки не будут получать проект и категорию по «%1».").arg(rule.text),
        QStringLiteral("Удалить"),
        [this, index] {
            QList<ImportRule> rules = m_rules;
            rules.removeAt(index);
            deliver(
                this, AppDatabase::instance().setSetting(SettingKeys::importRules, ImportRule::toJson(rules)),
                [this, rules] {
                    Q_EMIT rulesChanged(rules);
                    showNotice(this, QStringLiteral("Правило удалено"));
                    _reload();
                },
                [this](const QString& failure) {
                    showFailureNotice(this, QStringLiteral("Не удалось удалить правило: "), failure);
                });
        },
        true);
}
