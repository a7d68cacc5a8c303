#pragma once

#include <QString>
#include <optional>

// The user's own details that documents carry ("Мои реквизиты"): the name and ИНН are the tax
// settings' own (one value for both pages); the rest is kept beside them. Every field may be
// empty until a document needs it.
struct OwnDetails
{
    enum class Field
    {
        Name,
        Inn,
        Ogrnip,
        Address,
        Bik,
        BankName,
        CorrespondentAccount,
        Account,
        Phone,
        Email
    };
    static constexpr int addressLimit = 300;
    static constexpr int bankNameLimit = 200;
    static constexpr int emailLimit = 254; // the longest address mail can carry (RFC 5321)

    QString name;
    QString inn;
    QString ogrnip;
    QString address;
    QString bik;
    QString bankName;
    QString correspondentAccount;
    QString account;
    QString phone;
    QString email;

    // What is wrong with `field` as typed, or nothing. The accounts are checked against the БИК.
    std::optional<QString> problem(Field field) const;
    // The first field with a problem, with its message.
    std::optional<std::pair<Field, QString>> firstProblem() const;
    // The bank account's line of a document: "40802810… в АО «Банк», БИК 044525974"; empty without
    // an account.
    QString bankLine() const;
};
