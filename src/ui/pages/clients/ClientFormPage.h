#pragma once

#include "models/Client.h"
#include "widgets/FormPage.h"

#include <QMap>
#include <optional>

class TextField;

// Adds a client or edits one: every field checked where it is typed, as the data layer checks it.
class ClientFormPage final : public FormPage
{
    Q_OBJECT

public:
    explicit ClientFormPage(const std::optional<Client>& client, QWidget* parent = nullptr);
    ~ClientFormPage() override;

protected:
    bool _validate() override;
    QFuture<void> _write() override;
    QString _savedNotice() const override { return QStringLiteral("Контрагент сохранён"); }

private:
    Client _typed() const;

    std::optional<Client> m_client;
    QMap<Client::Field, TextField*> m_fields;
};
