#pragma once

#include <QString>

// One figure of the УСН declaration as the user types it into the form.
struct UsnDeclarationLine
{
    enum class Kind
    {
        Amount, // roubles, typed whole
        Rate,   // percent with one decimal: "6.0"
        Text,   // a code or a sign, typed as is
        Part,   // a part of the line above, for information: no line of its own on the form
    };

    QString section; // "1.1", "2.1.1", "1.2", "2.2"
    QString code;    // "110"; empty for a part
    QString label;
    Kind kind = Kind::Amount;
    double amount = 0; // Amount, Part and Rate
    QString text;      // Text

    // What goes into the form: amounts in whole roubles, less than 50 kopecks dropped and 50 or
    // more rounded up (НК РФ ст. 52 п. 6), rates with one decimal, texts as they are.
    QString formText() const;
};
