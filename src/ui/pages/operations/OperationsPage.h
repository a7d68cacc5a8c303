#pragma once

#include "data/AppDatabase.h"
#include "models/Operation.h"
#include "models/OperationTotals.h"
#include "widgets/AppPage.h"

#include <QDate>
#include <optional>

class AddOperationPage;
class EmptyState;
class OperationFilters;
class OperationListModel;
class OperationListView;
class QLabel;
class QLineEdit;
class QToolButton;

// The section "Операции": the operations of a period, narrowed by kind and by a search text, in
// a virtualised list under a line with their count and sums; deleting asks first and can be
// undone. A search that finds nothing says so with its query.
class OperationsPage final : public AppPage
{
    Q_OBJECT

public:
    explicit OperationsPage(QWidget* parent = nullptr);
    ~OperationsPage() override;

    // "Все даты", "01.03.2024 - 31.03.2024", "С 01.03.2024", "До 31.03.2024".
    static QString _rangeLabel(const std::optional<QDate>& start, const std::optional<QDate>& end);

    void _reload() override;
    OperationFilter _filter() const;
    void _setKindFilter(std::optional<OperationKind> kind);
    void _setRange(const std::optional<QDate>& start, const std::optional<QDate>& end, bool reload = true);
    void _setCurrentMonth();
    void _setPreviousMonth();
    void _setCurrentYear();
    void _pickRange();
    void _clearRange();
    void _deleteOperation(const Operation& op);
    void _openAddOperation();
    void _openEditOperation(const Operation& op);
    void _exportCsv();
    // "Импорт выписки": a statement file, previewed and imported; the notice offers the undo.
    void _importStatement();
    void _announceImport(const QList<qint64>& ids, QDate first, QDate last);

    OperationListModel* listModel() const { return m_model; }
    // The line above the list: "12 операций · доходы +… · расходы −…", each converted first.
    static QString totalsText(const OperationTotals& totals, const QString& baseSymbol);

    // The width from which the import and export buttons show their labels.
    static constexpr int labelledButtonsFrom = 720;

protected:
    QList<QWidget*> _stayingChildren() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _searchField();
    void _search();
    // The totals line, and the list or what stands for it when nothing is shown.
    void _showShown(const OperationTotals& totals);
    // Under "Ничего не найдено" in a period: how many the query finds in all periods, and a button
    // to search them.
    void _offerAllPeriods(EmptyState* empty, const QString& query);
    void _showFilters();
    void _delete(const Operation& op);
    void _undoDelete(const QVariantMap& row);
    void _undoEdit(const QVariantMap& row);
    void _openEditor(AddOperationPage* editor);

    std::optional<OperationKind> m_kind;
    std::optional<QDate> m_start;
    std::optional<QDate> m_end;
    AppDatabase::CancelFlag m_running; // the newest listing; set when a newer one replaces it
    // The query whose rows the list holds, while they are the answer to today's filters.
    std::optional<QString> m_listedQuery;
    QString m_baseSymbol;
    QWidget* m_search;
    QLineEdit* m_searchEdit;
    QLabel* m_totals;
    OperationFilters* m_filters;
    OperationListModel* m_model;
    OperationListView* m_list;
    QList<QToolButton*> m_titleButtons;
};
