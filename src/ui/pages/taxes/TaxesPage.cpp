#include "TaxesPage.h"

#include "IncomeBookExport.h"
#include "NextPaymentCard.h"
#include "TaxCalculationCard.h"
#include "TaxCalendarCard.h"
#include "TaxHero.h"
#include "TaxLimitCard.h"
#include "TaxMonthTile.h"
#include "TaxPaymentMarkPage.h"
#include "TaxSettingsPage.h"
#include "TaxSetupCard.h"
#include "UsnDeclarationPage.h"
#include "async/Deliver.h"
#include "async/JoinFutures.h"
#include "data/AppDatabase.h"
#include "data/Clock.h"
#include "tax/LegalTaxFigures.h"
#include "tax/TaxCalendar.h"
#include "theme/Icons.h"
#include "widgets/ActionMenu.h"
#include "widgets/Buttons.h"
#include "widgets/Card.h"
#include "widgets/EmptyState.h"
#include "widgets/GlyphLabel.h"
#include "widgets/Notices.h"
#include "widgets/PageStack.h"
#include "widgets/RowCard.h"
#include "widgets/SectionTitle.h"
#include "widgets/SettingsTile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TaxesPage::TaxesPage(QWidget* parent)
    : AppPage(QStringLiteral("Налоги"), parent), m_year(Clock::now().date().year()),
      m_incomeBook(new IncomeBookExport(this))
{
    setObjectName(QStringLiteral("taxesPage"));
    setAction(_actions());
    m_yearBar = _yearBar();
    _showLoading();
    _reload();
}

TaxesPage::~TaxesPage() = default;

QWidget* TaxesPage::_actions()
{
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    QToolButton* exportButton = Buttons::icon(Icons::share, QStringLiteral("Экспорт CSV"));
    exportButton->setObjectName(QStringLiteral("exportButton"));
    connect(exportButton, &QToolButton::clicked, this,
            [this] { _exportReport(AppDatabase::instance().exportTaxReportCsv(m_year)); });
    QToolButton* workbookButton = Buttons::icon(Icons::tableChart, QStringLiteral("Экспорт в Excel"));
    workbookButton->setObjectName(QStringLiteral("exportWorkbookButton"));
    connect(workbookButton, &QToolButton::clicked, this,
            [this] { _exportReport(AppDatabase::instance().exportTaxReportWorkbook(m_year)); });
    QToolButton* settingsButton = Buttons::icon(Icons::tune, QStringLiteral("Настройки налога"));
    settingsButton->setObjectName(QStringLiteral("settingsButton"));
    connect(settingsButton, &QToolButton::clicked, this, &TaxesPage::_openSettings);
    QToolButton* calendarButton = Buttons::icon(Icons::calendarToday, QStringLiteral("Экспорт календаря"));
    calendarButton->setObjectName(QStringLiteral("exportCalendarButton"));
    connect(calendarButton, &QToolButton::clicked, this, &TaxesPage::_exportCalendar);
    m_bookButton = Buttons::icon(Icons::menuBook, QString());
    m_bookButton->setObjectName(QStringLiteral("incomeBookButton"));
    auto* bookMenu = new ActionMenu(m_bookButton);
    connect(bookMenu->addAction(QStringLiteral("Сохранить PDF…")), &QAction::triggered, this,
            [this] { m_incomeBook->save(m_year); });
    connect(bookMenu->addAction(QStringLiteral("Напечатать…")), &QAction::triggered, this,
            [this] { m_incomeBook->print(m_year); });
    m_bookButton->setMenu(bookMenu);
    m_bookButton->setPopupMode(QToolButton::InstantPopup);
    m_declarationButton = Buttons::icon(Icons::article, QString());
    m_declarationButton->setObjectName(QStringLiteral("declarationButton"));
    connect(m_declarationButton, &QToolButton::clicked, this, &TaxesPage::_openDeclaration);
    _offerUsnDocuments(TaxRegime::None);
    row->addWidget(m_declarationButton);
    row->addWidget(m_bookButton);
    row->addWidget(exportButton);
    row->addWidget(workbookButton);
    row->addWidget(calendarButton);
    row->addWidget(settingsButton);
    return actions;
}

void TaxesPage::_offerUsnDocuments(TaxRegime regime)
{
    const bool usn = regime == TaxRegime::Usn6 || regime == TaxRegime::Usn15;
    m_bookButton->setEnabled(usn);
    m_declarationButton->setEnabled(usn);
    m_bookButton->setAccessibleName(QStringLiteral("Книга учёта доходов и расходов"));
    m_declarationButton->setAccessibleName(QStringLiteral("Декларация УСН"));
    if (usn) {
        m_bookButton->setToolTip(QStringLiteral("Книга учёта доходов и расходов"));
        m_declarationButton->setToolTip(QStringLiteral("Декларация УСН"));
        return;
    }
    const QString why = regime == TaxRegime::Npd ? QStringLiteral("на НПД книгу учёта доходов и расходов не ведут")
                                                 : QStringLiteral("выберите УСН в настройках налога");
    m_bookButton->setToolTip(QStringLiteral("Книга учёта доходов и расходов: ") + why);
    m_declarationButton->setToolTip(regime == TaxRegime::Npd
                                        ? QStringLiteral("Декларация УСН: на НПД декларацию не подают")
                                        : QStringLiteral("Декларация УСН: ") + why);
}

QWidget* TaxesPage::_yearBar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("yearBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    QToolButton* previous = Buttons::icon(Icons::chevronLeft, QStringLiteral("Предыдущий год"), bar);
    previous->setObjectName(QStringLiteral("previousYearButton"));
    connect(previous, &QToolButton::clicked, this, [this] { _changeYear(-1); });
    QToolButton* next = Buttons::icon(Icons::chevronRight, QStringLiteral("Следующий год"), bar);
    next->setObjectName(QStringLiteral("nextYearButton"));
    connect(next, &QToolButton::clicked, this, [this] { _changeYear(+1); });
    m_yearLabel = new QLabel(QString::number(m_year), bar);
    m_yearLabel->setObjectName(QStringLiteral("yearLabel"));
    m_yearLabel->setProperty("textRole", QStringLiteral("pageTitle"));
    m_yearLabel->setAlignment(Qt::AlignCenter);
    m_yearLabel->setMinimumWidth(m_yearLabel->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    // The arrows sit beside the year, the group centred.
    row->addStretch(1);
    row->addWidget(previous);
    row->addWidget(m_yearLabel);
    row->addWidget(next);
    row->addStretch(1);
    return bar;
}

void TaxesPage::_changeYear(int delta)
{
    m_year += delta;
    m_yearLabel->setText(QString::number(m_year));
    _showLoading(); // the previous year's figures must not stand under the new year
    _reload();
}

void TaxesPage::_reload()
{
    AppDatabase& db = AppDatabase::instance();
    using Parts = std::tuple<TaxReport, QList<TaxPayment>, TaxSettings>;
    _showNewest(joinFutures(db.getTaxReport(m_year), db.getTaxCalendar(m_year), db.getTaxSettings(m_year)),
                [this](const Parts& parts) { _show(std::get<0>(parts), std::get<1>(parts), std::get<2>(parts)); });
}

void TaxesPage::_openSettings()
{
    PageStack::open(this, new TaxSettingsPage(m_year), [this](bool saved) {
        if (saved)
            _reload();
    });
}

void TaxesPage::_openDeclaration()
{
    PageStack::open(this, new UsnDeclarationPage(m_year), [](bool) {});
}

void TaxesPage::_markPayment(const TaxPayment& payment)
{
    PageStack::open(this, new TaxPaymentMarkPage(m_year, payment), [this](bool saved) {
        if (!saved)
            return;
        showNotice(this, QStringLiteral("Оплата отмечена"));
        _reload();
    });
}

void TaxesPage::_unmarkPayment(const TaxPayment& payment)
{
    const TaxPaymentMark mark{m_year, payment.kind, payment.periodCode, payment.paidOn, payment.paidAmount};
    deliver(
        this, AppDatabase::instance().unmarkTaxPayment(mark),
        [this, mark] {
            _reload();
            // The mark comes back as it was.
            showNoticeWithAction(
                this, QStringLiteral("Отметка оплаты снята"), QStringLiteral("Отменить"), [this, mark] {
                    deliver(
                        this, AppDatabase::instance().markTaxPayment(mark), [this] { _reload(); },
                        [this](const QString& failure) {
                            showFailureNotice(this, QStringLiteral("Не удалось вернуть отметку: "), failure);
                        });
                });
        },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось снять отметку: "), failure);
        });
}

void TaxesPage::_exportReport(const QFuture<QString>& written)
{
    deliver(
        this, written,
        [this](const QString& file) { showSavedFileNotice(this, QStringLiteral("Налоговый отчёт сохранён"), file); },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось сохранить отчёт: "), failure);
        });
}

void TaxesPage::_exportCalendar()
{
    // The table as before, and the same dates for the user's calendar program ("Показать" shows that one).
    AppDatabase& db = AppDatabase::instance();
    deliver(
        this, joinFutures(db.exportTaxCalendarCsv(m_year), db.exportTaxCalendarIcs(m_year)),
        [this](const std::tuple<QString, QString>& files) {
            showSavedFileNotice(this, QStringLiteral("Календарь платежей сохранён"), std::get<1>(files));
        },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось сохранить календарь: "), failure);
        });
}

void TaxesPage::_show(const TaxReport& report, const QList<TaxPayment>& calendar, const TaxSettings& settings)
{
    const QDate today = Clock::now().date();
    _offerUsnDocuments(report.regime);
    QList<QWidget*> children{m_yearBar};
    if (QLabel* provisional = _provisionalFigures(report.year))
        children << provisional;
    if (QWidget* outdated = _outdatedNotice(settings))
        children << outdated;
    // What the user came for first: the next payment, then the limit, then how the tax comes out.
    if (report.regime == TaxRegime::None) {
        children << new TaxSetupCard([this] { _openSettings(); }) << new TaxHero(report)
                 << new TaxLimitCard(report, today);
    } else {
        children << new NextPaymentCard(report.year, TaxCalendar::nextPayment(calendar, today), report.currencySymbol,
                                        today)
                 << new TaxLimitCard(report, today) << new TaxHero(report) << new TaxCalculationCard(report);
    }
    if (report.regime != TaxRegime::None) {
        auto* card = new TaxCalendarCard(report.year, calendar, report.currencySymbol, today);
        connect(card, &TaxCalendarCard::markRequested, this, &TaxesPage::_markPayment);
        connect(card, &TaxCalendarCard::unmarkRequested, this, &TaxesPage::_unmarkPayment);
        children << card;
    }
    if (!report.note.isEmpty())
        children << _noteCard(report);
    children << new SectionTitle(QStringLiteral("Помесячно")) << _months(report);
    setChildren(children);
}

QLabel* TaxesPage::_provisionalFigures(int year)
{
    const std::optional<LegalTaxFigures> figures = legalTaxFigures(year);
    if (!figures || !figures->carriedFrom)
        return nullptr;
    auto* line = new QLabel(
        QStringLiteral("Суммы на %1 ещё не утверждены: расчёт по значениям %2").arg(year).arg(*figures->carriedFrom));
    line->setObjectName(QStringLiteral("provisionalFigures"));
    line->setProperty("textRole", QStringLiteral("muted"));
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    return line;
}

QWidget* TaxesPage::_outdatedNotice(const TaxSettings& settings)
{
    // Figures the user saved for the year that are not its legal ones quietly give wrong answers;
    // the law's own figures need no notice, nor a year whose figures the law has not all set.
    const int year = settings.year;
    const std::optional<LegalTaxFigures> figures = legalTaxFigures(year);
    if (!figures || figures->carriedFrom || !settings.figuresByUser)
        return nullptr;
    const bool outdated = settings.ipInsuranceFixed != figures->fixedContributions ||
                          settings.npdLimit != figures->npdIncomeLimit ||
                          (figures->usnIncomeLimit && settings.usnLimit != *figures->usnIncomeLimit);
    if (!outdated)
        return nullptr;
    auto* card = new RowCard(new GlyphLabel(Icons::warning, 24, GlyphLabel::Tone::Warning),
                             QStringLiteral("Настройки налога устарели для %1").arg(year),
                             QStringLiteral("Взносы или лимиты отличаются от значений по закону."));
    card->setObjectName(QStringLiteral("outdatedSettings"));
    QPushButton* open = Buttons::text(QStringLiteral("Открыть настройки"), 0, card);
    open->setObjectName(QStringLiteral("openSettingsButton"));
    connect(open, &QPushButton::clicked, this, &TaxesPage::_openSettings);
    card->addTrailing(open);
    return card;
}

QWidget* TaxesPage::_noteCard(const TaxReport& report)
{
    auto* card = new SettingsTile(Icons::info, label(report.regime), report.note);
    card->setObjectName(QStringLiteral("noteCard"));
    return card;
}

QWidget* TaxesPage::_months(const TaxReport& report)
{
    const bool empty = std::all_of(report.months.begin(), report.months.end(), [](const MonthlyTaxReport& m) {
        return m.income == 0 && m.expense == 0 && m.tax == 0;
    });
    if (empty) {
        return new EmptyState(Icons::accountBalance, QStringLiteral("Пока нет операций за выбранный год"),
                              QStringLiteral("Когда появятся доходы или расходы, здесь будет разбивка по каждому "
                                             "месяцу."));
    }
    auto* card = new Card;
    card->setObjectName(QStringLiteral("monthsCard"));
    auto* list = new QVBoxLayout(card);
    list->setContentsMargins(0, 8, 0, 8);
    list->setSpacing(0);
    for (const MonthlyTaxReport& month : report.months)
        list->addWidget(new TaxMonthTile(month, report.currencySymbol, card));
    return card;
}
