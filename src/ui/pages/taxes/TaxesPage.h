#pragma once

#include "models/TaxPayment.h"
#include "models/TaxReport.h"
#include "models/TaxSettings.h"
#include "widgets/AppPage.h"

#include <QFuture>
#include <optional>

class IncomeBookExport;
class QLabel;
class QToolButton;

// The section "Налоги": the tax report of one year with its explanation, limit and months, a
// year switcher, the export of the report and the tax settings.
class TaxesPage final : public AppPage
{
    Q_OBJECT

public:
    explicit TaxesPage(QWidget* parent = nullptr);
    ~TaxesPage() override;

    int year() const { return m_year; }
    void _changeYear(int delta);
    void _reload() override;
    void _openSettings();
    // The year's report into Documents/exports (CSV or Excel), then a notice to show it.
    void _exportReport(const QFuture<QString>& written);
    void _exportCalendar();
    void _openDeclaration();
    void _markPayment(const TaxPayment& payment);
    void _unmarkPayment(const TaxPayment& payment);
    IncomeBookExport* incomeBook() const { return m_incomeBook; }

protected:
    QList<QWidget*> _stayingChildren() const override { return {m_yearBar}; }

private:
    QWidget* _yearBar();
    QWidget* _actions();
    // The book and the declaration are offered for a year under УСН only; their buttons say why not.
    void _offerUsnDocuments(TaxRegime regime);
    void _show(const TaxReport& report, const QList<TaxPayment>& calendar, const TaxSettings& settings);
    // "Суммы на <год> ещё не утверждены: …" for a year the law has not set every figure of yet.
    QLabel* _provisionalFigures(int year);
    // "Настройки налога устарели для <год>" when the user's figures of the year are not its legal ones.
    QWidget* _outdatedNotice(const TaxSettings& settings);
    QWidget* _noteCard(const TaxReport& report);
    QWidget* _months(const TaxReport& report);

    int m_year;
    QWidget* m_yearBar;
    QLabel* m_yearLabel = nullptr;
    QToolButton* m_bookButton = nullptr;
    QToolButton* m_declarationButton = nullptr;
    IncomeBookExport* m_incomeBook;
};
