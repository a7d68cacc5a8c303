/*
 * Edits a list of invoice lines as rows of input fields, with a sum for each row and a total in
 * figures and words. The widgets are the only store: lines() parses them anew on each call, and so
 * do validate() and _showTotals(). Edits to a description, quantity or price, as well as adding or
 * removing a row, go through _showTotals(), which refreshes the sums and then emits changed(). The
 * owner reads the lines back when it needs them and can show its own message through setError().
 */
#include "InvoiceLinesEditor.h"

#include "format/AmountInWords.h"
#include "format/AmountInput.h"
#include "format/AppFormat.h"
#include "models/OperationRules.h"
#include "theme/Icons.h"
#include "widgets/Buttons.h"
#include "widgets/DropDownBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

// Holds pointers to the widgets of one line without owning them: they belong to `widget`, and that
// to the editor. The Row itself is allocated by addLine() and freed by _remove() or the
// destructor.
struct InvoiceLinesEditor::Row
{
    QWidget* widget = nullptr;
    QLineEdit* description = nullptr;
    QLineEdit* quantity = nullptr;
    QComboBox* unit = nullptr;
    QLineEdit* price = nullptr;
    QLabel* sum = nullptr;
    QToolButton* remove = nullptr;

    // Text that does not parse as a number becomes 0, so a half-typed line can still be read at
    // any moment; _showTotals() then leaves it out of the total.
    InvoiceLine typed() const
    {
        return {description->text(), parseAmountInput(quantity->text()).value_or(0), unit->currentText(),
                parseAmountInput(price->text()).value_or(0)};
    }
};

namespace {
// The fields have no visible label, only a placeholder that vanishes on typing, so the accessible
// name is what a screen reader has to tell them apart.
QLineEdit* lineEdit(const QString& name, const QString& accessible, const QString& placeholder, int maxLength)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setAccessibleName(accessible);
    edit->setPlaceholderText(placeholder);
    edit->setMaxLength(maxLength);
    return edit;
}
} // namespace

InvoiceLinesEditor::InvoiceLinesEditor(const QString& caption, const QList<InvoiceLine>& lines, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("invoiceLines"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(caption);
    title->setProperty("textRole", QStringLiteral("fieldLabel"));
    layout->addWidget(title);
    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_rowsLayout);
    // The labels are created before the first lines because addLine() ends in _showTotals(), which
    // writes to them. They join the layout only further down, under the button.
    m_total = new QLabel;
    m_total->setObjectName(QStringLiteral("invoiceTotal"));
    m_total->setProperty("textRole", QStringLiteral("amount"));
    m_words = new QLabel;
    m_words->setObjectName(QStringLiteral("invoiceTotalInWords"));
    m_words->setProperty("textRole", QStringLiteral("muted"));
    m_words->setWordWrap(true);
    m_message = new QLabel;
    m_message->setObjectName(QStringLiteral("linesMessage"));
    m_message->setProperty("textRole", QStringLiteral("fieldError"));
    m_message->setWordWrap(true);
    m_message->hide();
    // The lines first, then the button under them: Tab reaches them in that order.
    for (const InvoiceLine& line : lines)
        addLine(line);
    if (lines.isEmpty())
        addLine(); // an invoice has at least one line to type into
    // m_add is set only after the initial lines, and addLine() relies on that: while it is null,
    // rows follow one another in creation order and need no links to their neighbours or to the
    // button.
    m_add = Buttons::text(QStringLiteral("Добавить строку"), Icons::add);
    m_add->setObjectName(QStringLiteral("addLineButton"));
    connect(m_add, &QPushButton::clicked, this, [this] {
        addLine();
        m_rows.last()->description->setFocus();
    });
    layout->addWidget(m_add, 0, Qt::AlignLeft);
    layout->addWidget(m_total);
    layout->addWidget(m_words);
    layout->addWidget(m_message);
    _showTotals();
}

// Frees only the Row structs; the widgets are children of the editor and are deleted by QWidget.
InvoiceLinesEditor::~InvoiceLinesEditor()
{
    qDeleteAll(m_rows);
}

void InvoiceLinesEditor::addLine(const InvoiceLine& line)
{
    auto* row = new Row;
    const int number = int(m_rows.size()) + 1;
    row->widget = new QWidget;
    row->widget->setObjectName(QStringLiteral("invoiceLine"));
    // What was done takes the whole width, how much of it at what price goes under it: a line
    // reads the same in a narrow window as in a wide one.
    auto* layout = new QGridLayout(row->widget);
    layout->setContentsMargins(0, 0, 0, 8);
    row->description = lineEdit(QStringLiteral("lineDescription"), QStringLiteral("Строка %1: описание").arg(number),
                                QStringLiteral("Что сделано или продано"), InvoiceLine::descriptionLimit);
    row->description->setText(line.description);
    // Setting the text leaves the cursor at its end, which would scroll a long description out of
    // view to the left.
    row->description->setCursorPosition(0);
    row->quantity = lineEdit(QStringLiteral("lineQuantity"), QStringLiteral("Строка %1: количество").arg(number),
                             QStringLiteral("Кол-во"), 12);
    row->quantity->setText(formatNumberInput(line.quantity));
    row->quantity->setFixedWidth(88);
    row->unit = new DropDownBox;
    row->unit->setObjectName(QStringLiteral("lineUnit"));
    row->unit->setAccessibleName(QStringLiteral("Строка %1: единица").arg(number));
    row->unit->setEditable(true);
    row->unit->addItems({QStringLiteral("шт"), QStringLiteral("ч"), QStringLiteral("усл. ед.")});
    row->unit->lineEdit()->setMaxLength(InvoiceLine::unitLimit);
    row->unit->lineEdit()->setAccessibleName(row->unit->accessibleName()); // what is typed in it
    row->unit->setCurrentText(line.unit);
    row->unit->lineEdit()->setCursorPosition(0); // "усл. ед." from its start
    row->unit->setFixedWidth(150);
    row->price = lineEdit(QStringLiteral("linePrice"), QStringLiteral("Строка %1: цена").arg(number),
                          QStringLiteral("Цена, ₽"), 20);
    // An unset price leaves the field empty, so the placeholder shows instead of a zero to be
    // erased.
    row->price->setText(line.price > 0 ? formatAmountInput(line.price) : QString());
    row->price->setFixedWidth(128);
    row->sum = new QLabel;
    row->sum->setObjectName(QStringLiteral("lineSum"));
    row->sum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QToolButton* remove = Buttons::icon(Icons::removeCircleOutline, QStringLiteral("Убрать строку %1").arg(number));
    remove->setObjectName(QStringLiteral("removeLineButton"));
    // The button remembers its widget and not its position, since positions shift when an earlier
    // line is removed.
    connect(remove, &QToolButton::clicked, this, [this, widget = row->widget] { _remove(widget); });
    auto* figures = new QHBoxLayout;
    figures->addWidget(row->quantity);
    figures->addWidget(row->unit);
    figures->addWidget(new QLabel(QStringLiteral("×")));
    figures->addWidget(row->price);
    figures->addWidget(row->sum, 1);
    layout->addWidget(row->description, 0, 0);
    layout->addWidget(remove, 0, 1);
    layout->addLayout(figures, 1, 0);
    // Connected after the fields are filled, so the initial texts do not trigger a recalculation
    // for a row that is not in m_rows yet; the call at the end covers them once.
    for (QLineEdit* edit : {row->description, row->quantity, row->price})
        connect(edit, &QLineEdit::textChanged, this, &InvoiceLinesEditor::_showTotals);
    // The unit has no part in the sums, so a change of it is announced directly without
    // recalculating.
    connect(row->unit, &QComboBox::currentTextChanged, this, &InvoiceLinesEditor::changed);
    // Adding the row to the layout gives it the editor as parent. This must precede the
    // setTabOrder() calls, which link only widgets of the same window.
    m_rowsLayout->addWidget(row->widget);
    row->remove = remove;
    // Tab goes through a line from its description to its button; a line added later is put after
    // the lines before it, not at the end of the form.
    if (m_add)
        QWidget::setTabOrder(m_rows.last()->remove, row->description);
    QWidget::setTabOrder(row->description, row->quantity);
    QWidget::setTabOrder(row->quantity, row->unit);
    QWidget::setTabOrder(row->unit, row->price);
    QWidget::setTabOrder(row->price, remove);
    if (m_add)
        QWidget::setTabOrder(remove, m_add);
    m_rows << row;
    _showTotals();
}

void InvoiceLinesEditor::_remove(QWidget* widget)
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i]->widget != widget)
            continue;
        // The click being handled comes from a button inside this widget, so the widget is deleted
        // later, from the event loop. The Row can go at once, as nothing but m_rows points to it.
        widget->deleteLater();
        delete m_rows.takeAt(i);
        break;
    }
    if (m_rows.isEmpty())
        addLine(); // an invoice has at least one line to type into
    _showTotals();
}

QList<InvoiceLine> InvoiceLinesEditor::lines() const
{
    QList<InvoiceLine> lines;
    for (const Row* row : m_rows)
        lines << row->typed();
    return lines;
}

// Stops at the first line with a problem and shows that one, numbered from 1: if the second row is
// wrong, problem(2) words the message. When all lines pass, an earlier message is cleared.
bool InvoiceLinesEditor::validate()
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (const std::optional<QString> problem = m_rows[i]->typed().problem(int(i) + 1)) {
            setError(*problem);
            return false;
        }
    }
    setError(QString());
    return true;
}

// An empty message hides the label, so it takes no room in the layout.
void InvoiceLinesEditor::setError(const QString& message)
{
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
}

void InvoiceLinesEditor::_showTotals()
{
    // The total is kept in whole kopecks, so it adds up exactly to the sums shown: three lines of
    // 0.10 make 30 kopecks, where adding fractions of a rouble could drift. The division by 100 is
    // for display only.
    qint64 total = 0;
    for (const Row* row : std::as_const(m_rows)) {
        const InvoiceLine line = row->typed();
        // A line counts once it has a positive quantity and price and its product is within the
        // limit; the product is tested before sumKopecks() is called. Two at 1500.50 give 3001
        // roubles, or 300100 kopecks. Any other line shows an empty sum and adds nothing, with no
        // error until validate().
        const bool usable =
            line.quantity > 0 && line.price > 0 && line.price * line.quantity <= OperationRules::maxAmount;
        row->sum->setText(usable ? formatMoney(QStringLiteral("₽"), double(line.sumKopecks()) / 100) : QString());
        if (usable)
            total += line.sumKopecks();
    }
    m_total->setText(QStringLiteral("Итого: ") + formatMoney(QStringLiteral("₽"), double(total) / 100));
    m_words->setText(amountInWords(total) + QStringLiteral(". Без НДС"));
    // Emitted on every recalculation, even if the total came out the same, because a new
    // description changes the lines too. The emissions made during construction reach nobody
    // outside, as no one can have connected yet.
    Q_EMIT changed();
}
