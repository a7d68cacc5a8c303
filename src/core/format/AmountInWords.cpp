#include "AmountInWords.h"

#include <QStringList>

namespace {
enum class Gender
{
    Masculine,
    Feminine
};

// A noun after a number: the form for 1 (21, 101…), for 2–4 (22…) and for the rest (5–20, 11–14).
struct Forms
{
    const char16_t* one;
    const char16_t* few;
    const char16_t* many;
};

const char16_t* formFor(qint64 number, const Forms& forms)
{
    const qint64 lastTwo = number % 100;
    const qint64 last = number % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return forms.many;
    if (last == 1)
        return forms.one;
    if (last >= 2 && last <= 4)
        return forms.few;
    return forms.many;
}

// A number from 1 to 999 in words, its last word agreeing with the noun's gender.
QStringList belowThousand(int number, Gender gender)
{
    static const char16_t* const hundreds[] = {u"",        u"сто",      u"двести",  u"триста",    u"четыреста",
                                               u"пятьсот", u"шестьсот", u"семьсот", u"восемьсот", u"девятьсот"};
    static const char16_t* const tens[] = {u"",          u"",           u"двадцать",  u"тридцать",    u"сорок",
                                           u"пятьдесят", u"шестьдесят", u"семьдесят", u"восемьдесят", u"девяносто"};
    static const char16_t* const teens[] = {u"десять",       u"одиннадцать", u"двенадцать",  u"тринадцать",
                                            u"четырнадцать", u"пятнадцать",  u"шестнадцать", u"семнадцать",
                                            u"восемнадцать", u"девятнадцать"};
    static const char16_t* const units[] = {u"",     u"один",  u"два",  u"три",    u"четыре",
                                            u"пять", u"шесть", u"семь", u"восемь", u"девять"};
    QStringList words;
    if (number >= 100)
        words << QString::fromUtf16(hundreds[number / 100]);
    const int rest = number % 100;
    if (rest >= 10 && rest < 20) {
        words << QString::fromUtf16(teens[rest - 10]);
        return words;
    }
    if (rest >= 20)
        words << QString::fromUtf16(tens[rest / 10]);
    const int unit = rest % 10;
    if (unit == 1 && gender == Gender::Feminine)
        words << QStringLiteral("одна");
    else if (unit == 2 && gender == Gender::Feminine)
        words << QStringLiteral("две");
    else if (unit > 0)
        words << QString::fromUtf16(units[unit]);
    return words;
}

QString capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}
} // namespace

QString amountInWords(qint64 kopecks)
{
    const bool negative = kopecks < 0;
    const quint64 magnitude = negative ? quint64(-(kopecks + 1)) + 1 : quint64(kopecks);
    const quint64 roubles = magnitude / 100;
    const int cents = int(magnitude % 100);

    struct Scale
    {
        quint64 size;
        Gender gender;
        Forms forms;
    };
    // The thousand is feminine ("одна тысяча", "две тысячи"); the larger scales and the rouble
    // are masculine.
    static const Scale scales[] = {
        {1'000'000'000'000'000'000ULL, Gender::Masculine, {u"квинтиллион", u"квинтиллиона", u"квинтиллионов"}},
        {1'000'000'000'000'000ULL, Gender::Masculine, {u"квадриллион", u"квадриллиона", u"квадриллионов"}},
        {1'000'000'000'000ULL, Gender::Masculine, {u"триллион", u"триллиона", u"триллионов"}},
        {1'000'000'000ULL, Gender::Masculine, {u"миллиард", u"миллиарда", u"миллиардов"}},
        {1'000'000ULL, Gender::Masculine, {u"миллион", u"миллиона", u"миллионов"}},
        {1'000ULL, Gender::Feminine, {u"тысяча", u"тысячи", u"тысяч"}},
    };
    QStringList words;
    quint64 rest = roubles;
    for (const Scale& scale : scales) {
        const int count = int(rest / scale.size);
        rest %= scale.size;
        if (count == 0)
            continue;
        words << belowThousand(count, scale.gender) << QString::fromUtf16(formFor(count, scale.forms));
    }
    words << belowThousand(int(rest), Gender::Masculine);
    words.removeAll(QString());
    if (words.isEmpty())
        words << QStringLiteral("ноль");
    static const Forms rouble{u"рубль", u"рубля", u"рублей"};
    static const Forms kopeck{u"копейка", u"копейки", u"копеек"};
    words << QString::fromUtf16(formFor(qint64(roubles % 100), rouble));
    words << QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0')) << QString::fromUtf16(formFor(cents, kopeck));
    if (negative)
        words.prepend(QStringLiteral("минус"));
    return capitalized(words.join(QLatin1Char(' ')));
}
