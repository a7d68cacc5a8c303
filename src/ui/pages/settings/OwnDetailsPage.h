#pragma once

#include "models/OwnDetails.h"
#include "widgets/FormPage.h"

#include <QMap>

class TextField;

// "Мои реквизиты": the name and ИНН the tax settings keep too, ОГРНИП, the address and the bank
// account that the book of incomes and expenses and the invoices carry. Each field is checked as
// the data layer checks it, the accounts against the БИК.
class OwnDetailsPage final : public FormPage
{
    Q_OBJECT

public:
    explicit OwnDetailsPage(QWidget* parent = nullptr);
    ~OwnDetailsPage() override;

    void _reload() override;

protected:
    bool _validate() override;
    QFuture<void> _write() override;
    QString _savedNotice() const override { return QStringLiteral("Реквизиты сохранены"); }

private:
    void _showFields(const OwnDetails& details);
    OwnDetails _typed() const;

    QMap<OwnDetails::Field, TextField*> m_fields;
};
