#include "OperationFilters.h"

#include "theme/IconFont.h"
#include "theme/Icons.h"
#include "widgets/Buttons.h"
#include "widgets/GlyphLabel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The kind chips by their id in the button group.
constexpr int allKinds = 0;
constexpr int incomes = 1;
constexpr int expenses = 2;
} // namespace

OperationFilters::OperationFilters(Actions actions, QWidget* parent) : Card(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("operationFilters"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 10, 12, 12);
    layout->setSpacing(8);

    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(new GlyphLabel(Icons::dateRange, 22, GlyphLabel::Tone::Primary, this));
    m_rangeLabel = new QLabel(this);
    m_rangeLabel->setObjectName(QStringLiteral("rangeLabel"));
    m_rangeLabel->setProperty("textRole", QStringLiteral("titleMedium"));
    rangeRow->addWidget(m_rangeLabel, 1);
    QPushButton* pick = Buttons::text(QStringLiteral("Даты"), Icons::editCalendar, this);
    pick->setObjectName(QStringLiteral("pickRangeButton"));
    connect(pick, &QPushButton::clicked, this, [this] { m_actions.pickRange(); });
    rangeRow->addWidget(pick);
    layout->addLayout(rangeRow);

    auto* periodRow = new QHBoxLayout;
    periodRow->setSpacing(8);
    const auto periodChip = [&](const QString& text, const QString& name, char16_t glyph,
                                std::function<void()> action) {
        QPushButton* chip = _chip(text, name, glyph);
        connect(chip, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
        periodRow->addWidget(chip);
        return chip;
    };
    periodChip(QStringLiteral("Этот месяц"), QStringLiteral("currentMonthChip"), Icons::calendarToday,
               [this] { m_actions.currentMonth(); });
    periodChip(QStringLiteral("Прошлый месяц"), QStringLiteral("previousMonthChip"), 0,
               [this] { m_actions.previousMonth(); });
    periodChip(QStringLiteral("Год"), QStringLiteral("currentYearChip"), 0, [this] { m_actions.currentYear(); });
    m_allDates = periodChip(QStringLiteral("Все даты"), QStringLiteral("allDatesChip"), Icons::close,
                            [this] { m_actions.clearRange(); });
    periodRow->addStretch(1);
    layout->addLayout(periodRow);

    auto* kindRow = new QHBoxLayout;
    kindRow->setSpacing(8);
    m_kinds = new QButtonGroup(this);
    const std::pair<int, QString> kinds[] = {{allKinds, QStringLiteral("Все типы")},
                                             {incomes, QStringLiteral("Доходы")},
                                             {expenses, QStringLiteral("Расходы")}};
    const QString names[] = {QStringLiteral("allKindsChip"), QStringLiteral("incomeChip"),
                             QStringLiteral("expenseChip")};
    for (const auto& [id, text] : kinds) {
        QPushButton* chip = _chip(text, names[id]);
        chip->setCheckable(true);
        m_kinds->addButton(chip, id);
        kindRow->addWidget(chip);
    }
    kindRow->addStretch(1);
    layout->addLayout(kindRow);
    // A press sets its kind, also when that kind is already chosen.
    connect(m_kinds, &QButtonGroup::idClicked, this, [this](int id) {
        m_actions.setKind(id == incomes    ? std::optional(OperationKind::Income)
                          : id == expenses ? std::optional(OperationKind::Expense)
                                           : std::nullopt);
    });
}

OperationFilters::~OperationFilters() = default;

void OperationFilters::showState(std::optional<OperationKind> kind, const QString& rangeLabel, bool rangeSet)
{
    m_rangeLabel->setText(rangeLabel);
    m_allDates->setVisible(rangeSet);
    const int id = !kind ? allKinds : *kind == OperationKind::Income ? incomes : expenses;
    m_kinds->button(id)->setChecked(true);
}

QPushButton* OperationFilters::_chip(const QString& text, const QString& objectName, char16_t glyph)
{
    auto* chip = new QPushButton(text, this);
    chip->setObjectName(objectName);
    chip->setProperty("chip", true);
    chip->setCursor(Qt::PointingHandCursor);
    if (glyph)
        chip->setIcon(IconFont::icon(glyph));
    return chip;
}
