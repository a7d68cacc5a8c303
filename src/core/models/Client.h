#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// A client an invoice goes to ("Контрагенты"): a firm or a person, with what a payment and a
// document need of them. Only the name is required.
struct Client
{
    enum class Field
    {
        Name,
        Inn,
        Kpp,
        Address,
        Bik,
        Account,
        Note
    };
    static constexpr int nameLimit = 200;
    static constexpr int addressLimit = 300;
    static constexpr int noteLimit = 500;

    qint64 id = 0;
    QString name;
    QString inn;
    QString kpp;
    QString address;
    QString bik;
    QString account;
    QString note;

    // What is wrong with `field` as typed, or nothing. The account is checked against the БИК.
    std::optional<QString> problem(Field field) const;
    // The first field with a problem, with its message.
    std::optional<std::pair<Field, QString>> firstProblem() const;
    // The line under the name in a list: "ИНН 7707083893 · КПП 770701001".
    QString codesLine() const;

    static Client fromMap(const QVariantMap& row);
};
