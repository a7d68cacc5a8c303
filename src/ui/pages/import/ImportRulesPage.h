#pragma once

#include "import/ImportRule.h"
#include "models/Category.h"
#include "models/Project.h"
#include "widgets/AppPage.h"

// "Правила импорта": the rules made with "Запомнить для …", in the order they are tried, each
// with the project and category it sets; a rule can be deleted (after a question).
class ImportRulesPage final : public AppPage
{
    Q_OBJECT

public:
    explicit ImportRulesPage(QWidget* parent = nullptr);
    ~ImportRulesPage() override;

    void _reload() override;

Q_SIGNALS:
    // The rules as stored after a deletion.
    void rulesChanged(const QList<ImportRule>& rules);

private:
    void _show(const QList<Project>& projects, const QList<Category>& categories);
    void _delete(int index);

    QList<ImportRule> m_rules;
};
