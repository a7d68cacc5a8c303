#include "AppShell.h"

#include "NavigationBar.h"
#include "NavigationDestinations.h"
#include "NavigationRail.h"
#include "SectionPages.h"
#include "Sections.h"
#include "theme/Theme.h"
#include "widgets/AppPage.h"
#include "widgets/NoticeHost.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

#include "pages/operations/AddOperationPage.h"
#include "widgets/FormPage.h"
#include "widgets/PageStack.h"

namespace {
class Divider final : public QWidget
{
public:
    explicit Divider(QWidget* parent) : QWidget(parent) { setFixedWidth(1); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::current().cardBorder); }
};
} // namespace

AppShell::AppShell(ThemeModeSetter setThemeMode, QWidget* parent)
    : QWidget(parent), m_setThemeMode(std::move(setThemeMode))
{
    setObjectName(QStringLiteral("appShell"));
    m_rail = new NavigationRail(this);
    m_divider = new Divider(this);
    m_bar = new NavigationBar(this);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pageArea = new QVBoxLayout;
    m_pageArea->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_pageArea, 1);
    column->addWidget(m_bar);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_rail);
    row->addWidget(m_divider);
    row->addLayout(column, 1);

    for (NavigationDestinations* destinations : {m_rail->destinations(), m_bar->destinations()})
        connect(destinations, &NavigationDestinations::destinationSelected, this, &AppShell::select);

    // Ctrl+1 … Ctrl+6 jump to the sections, from a page opened over the shell too: the keys live on
    // the stack, which stays shown while the shell is hidden under such a page.
    QWidget* keysHolder = parent ? parent : this;
    for (int i = 0; i < sections().size(); ++i) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)), keysHolder);
        connect(shortcut, &QShortcut::activated, this, [this, i] { _goToSection(i); });
    }

    // Ctrl+F: the operations' search from any section, or from a page over the shell (which
    // closes as Esc would close it).
    auto* search = new QShortcut(QKeySequence::Find, keysHolder);
    connect(search, &QShortcut::activated, this, [this] {
        _goToSection(SectionIndex::operations);
        QTimer::singleShot(0, this, [this] {
            PageStack* stack = PageStack::of(this);
            if (selectedIndex() != SectionIndex::operations || (stack && stack->openPageCount() > 0))
                return; // a form asked first and the user kept editing
            if (auto* field = currentPage()->findChild<QLineEdit*>(QStringLiteral("searchEdit"))) {
                field->setFocus(Qt::ShortcutFocusReason);
                field->selectAll();
            }
        });
    });

    // Ctrl+N: a new operation from any section or a page over it (a list of projects, the
    // backups), which reloads what is under it when it was saved. A form being filled in is not
    // covered by another: its own keys stay its own.
    auto* newOperation = new QShortcut(QKeySequence::New, keysHolder);
    connect(newOperation, &QShortcut::activated, this, [this] {
        PageStack* stack = PageStack::of(this);
        QWidget* top = stack && stack->openPageCount() > 0 ? stack->currentWidget() : currentPage();
        if (qobject_cast<FormPage*>(top))
            return;
        QPointer<AppPage> below = qobject_cast<AppPage*>(top);
        PageStack::open(top, new AddOperationPage, [below](bool saved) {
            if (saved && below)
                below->_reload();
        });
    });

    _showPage();
    _applyWidth();
}

AppShell::~AppShell() = default;

void AppShell::_goToSection(int index)
{
    // The pages over the shell close one by one, each as Esc closes it: a form with changes asks
    // first, and the jump stops where the user keeps editing.
    PageStack* stack = PageStack::of(this);
    auto* page = stack && stack->openPageCount() > 0 ? qobject_cast<AppPage*>(stack->currentWidget()) : nullptr;
    if (!page) {
        select(index);
        return;
    }
    QPointer<AppShell> alive(this);
    page->requestClose([alive, index] {
        if (alive)
            alive->_goToSection(index);
    });
}

void AppShell::select(int index)
{
    if (index == m_selected || index < 0 || index >= sections().size())
        return;
    m_selected = index;
    NoticeHost::of(this)->leaveSection();
    _showPage();
}

void AppShell::showSection(QWidget* from, int index)
{
    for (QWidget* widget = from; widget; widget = widget->parentWidget()) {
        if (auto* shell = qobject_cast<AppShell*>(widget)) {
            QMetaObject::invokeMethod(
                shell, [shell, index] { shell->_goToSection(index); }, Qt::QueuedConnection);
            return;
        }
    }
}

void AppShell::_showPage()
{
    m_rail->destinations()->setSelected(m_selected);
    m_bar->destinations()->setSelected(m_selected);
    delete m_page;
    m_page = createSectionPage(m_selected, m_setThemeMode);
    m_pageArea->addWidget(m_page);
}

void AppShell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _applyWidth();
}

void AppShell::_applyWidth()
{
    const bool wide = width() >= railFrom;
    m_rail->setVisible(wide);
    m_divider->setVisible(wide);
    m_bar->setVisible(!wide);
    m_rail->setExtended(width() >= extendedRailFrom);
    if (window() != this) // keep notices above the bottom bar
        NoticeHost::of(this)->setBottomInset(wide ? 0 : m_bar->sizeHint().height());
}
