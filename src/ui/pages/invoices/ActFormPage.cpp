/*
 * Shows an act made from an invoice as an editable form and hands the result to
 * InvoiceDocumentExport. act() is the meeting point: it lays the typed number, date and lines over
 * a copy of the invoice, and checking, saving and printing all read the form through it. The form
 * itself stores nothing, so _write() has no work to do and _saveValidated() starts the PDF export
 * instead.
 */
#include "ActFormPage.h"

#include "InvoiceDocumentExport.h"
#include "InvoiceLinesEditor.h"
#include "data/Clock.h"
#include "models/OperationRules.h"
#include "theme/Icons.h"
#include "widgets/Buttons.h"
#include "widgets/DatePickerDialog.h"
#include "widgets/TextField.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>

// The later of today and the invoice's date is the starting date. With today 10.03 and an invoice
// of 15.03 the act begins at 15.03, which keeps it inside the range _pickDate() offers, as that
// starts at the invoice's date.
ActFormPage::ActFormPage(const Invoice& invoice, QWidget* parent)
    : FormPage(QStringLiteral("Акт по счёту № %1").arg(invoice.number), parent), m_invoice(invoice),
      m_documents(new InvoiceDocumentExport(this)), m_date(std::max(Clock::now().date(), invoice.date))
{
    setObjectName(QStringLiteral("actFormPage"));
    setMaxContentWidth(AppPage::maxContentWidth); // the lines need the room of a list
    m_number = addTextField(QStringLiteral("number"), QStringLiteral("Номер акта"));
    m_number->edit()->setValidator(new QIntValidator(1, Invoice::maxNumber, m_number));
    m_number->setFieldWidth(160);
    m_number->setText(QString::number(invoice.number));
    m_dateButton = dayButton(QStringLiteral("dateButton"), Icons::calendarToday, [this] { _pickDate(); });
    addChild(m_dateButton);
    _showDate();
    m_lines = new InvoiceLinesEditor(QStringLiteral("Строки акта"), invoice.lines);
    addChild(m_lines);
    setSaveLabel(QStringLiteral("Сохранить PDF"));
    addSaveButton();
    QPushButton* print = Buttons::outlined(QStringLiteral("Печать"), Icons::print);
    print->setObjectName(QStringLiteral("printActButton"));
    connect(print, &QPushButton::clicked, this, &ActFormPage::_print);
    addChild(print);
    setInitialFocus(m_number->edit());
}

ActFormPage::~ActFormPage() = default;

void ActFormPage::_pickDate()
{
    DatePickerDialog::pick(this, m_invoice.date, QDate(OperationRules::lastYear, 12, 31), m_date, [this](QDate date) {
        m_date = date;
        _showDate();
    });
}

void ActFormPage::_showDate()
{
    m_dateButton->setText(QStringLiteral("Дата акта: ") + m_date.toString(QStringLiteral("dd.MM.yyyy")));
}

// The copy keeps the invoice's clientId, by which the export finds the client. The due date is
// dropped because it belongs to the invoice alone. An empty number field gives 0, which
// _validate() refuses.
Invoice ActFormPage::act() const
{
    Invoice act = m_invoice;
    act.number = m_number->text().toInt();
    act.date = m_date;
    act.dueDate.reset();
    act.lines = m_lines->lines();
    return act;
}

// Both checks run before their results are joined, so a wrong number and a wrong line are reported
// together. Putting `number` first in the final && would skip the lines whenever the number is
// bad.
bool ActFormPage::_validate()
{
    const bool number =
        require(m_number, act().number >= 1, QStringLiteral("Номер акта — целое число от 1 до 999 999"));
    return m_lines->validate() && number;
}

void ActFormPage::_saveValidated()
{
    m_documents->save(act(), InvoiceDocument::Kind::Act);
}

// The print button is connected straight to this method, so it has to validate for itself.
void ActFormPage::_print()
{
    if (_validate())
        m_documents->print(act(), InvoiceDocument::Kind::Act);
}

QFuture<void> ActFormPage::_write()
{
    // Never called: making the act writes nothing to the database (see _saveValidated).
    return QtFuture::makeReadyFuture();
}
