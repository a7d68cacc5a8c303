/*
 * Pins down how stored rows become typed records and how numbers turn into Russian text and back.
 * Record tests start from a valid in-memory row, alter it where needed and check the converted
 * fields, or the AppError raised for a broken row. Text tests are table-driven: a slot ending in
 * _data fills the rows, and Qt Test calls its partner once per row, which fetches the columns by
 * name. The tests share no changing state, so they can run in any order or alone.
 */
#include "TestMain.h"
#include "async/AppError.h"
#include "format/AmountInput.h"
#include "format/AppFormat.h"
#include "format/NumberText.h"
#include "models/Account.h"
#include "models/Category.h"
#include "models/Currency.h"
#include "models/Operation.h"
#include "models/OperationRules.h"
#include "models/Project.h"
#include "models/RecurringOperation.h"
#include "models/TaxRegime.h"

#include <functional>

using Row = QVariantMap;

namespace {
const QChar nbsp(0x00A0);

// A row that Operation::fromMap accepts, and the base the failure cases spoil one key at a time.
// Whole numbers are qint64, and an empty QVariant stands for a NULL column, which differs from a
// missing key.
Row operationRow()
{
    return {{"id", qint64(7)},
            {"operation_type", "income"},
            {"amount", qint64(500)},
            {"description", QVariant()},
            {"operation_date", "2024-03-07"},
            {"project_id", qint64(1)},
            {"project_name", "Основной проект"},
            {"category_id", qint64(2)},
            {"category_name", "Услуги"},
            {"currency_code", "USD"},
            {"currency_symbol", "$"},
            {"payer_type", "legal_entity"},
            {"account_id", QVariant()},
            {"account_name", QVariant()}};
}

// Takes the row by value, so the caller's copy stays intact and one base row can serve many cases.
// A value holding nullptr deletes the key, while an empty QVariant is inserted as a NULL column;
// the metatype check keeps the two apart.
Row with(Row row, const QString& key, const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<std::nullptr_t>())
        row.remove(key);
    else
        row.insert(key, value);
    return row;
}

// Marker to pass to with() when the key itself has to be absent.
const QVariant removed = QVariant::fromValue(nullptr);
} // namespace

// Lets Qt's metatype system carry a callable as a test data column. The macro specialises a Qt
// template, so it must stay outside the anonymous namespace.
Q_DECLARE_METATYPE(std::function<void()>)

class RecordsTest : public QObject
{
    Q_OBJECT

public:
    explicit RecordsTest(TestHome&) {}

private Q_SLOTS:
    // Qt Test runs private slots as tests, except those ending in _data, which it calls to fill
    // the table for the slot of the same name. Renaming one of a pair means renaming the other.
    void kindAndPayerTypeFromStorage();
    void taxRegimeFromStorage();
    void operationFromMap();
    void activeFlags();
    void accountWithoutSymbol();
    void fromMapFailures_data();
    void fromMapFailures();
    void formatMoney_data();
    void formatMoney();
    void numberText_data();
    void numberText();
    void monthNames();
    void screenFormats();
    void typedAmounts_data();
    void typedAmounts();
    void fieldsShowRussianNumbers_data();
    void fieldsShowRussianNumbers();
};

void RecordsTest::kindAndPayerTypeFromStorage()
{
    QCOMPARE(operationKindFromStorage(QStringLiteral("income")), OperationKind::Income);
    QCOMPARE(operationKindFromStorage(QStringLiteral("INCOME")), OperationKind::Income);
    // Case is ignored but spaces are not trimmed: the trailing blank stops the match, and an
    // unmatched kind falls back to Expense instead of failing.
    QCOMPARE(operationKindFromStorage(QStringLiteral("income ")), OperationKind::Expense);
    QCOMPARE(operationKindFromStorage(QStringLiteral("EXPENSE")), OperationKind::Expense);
    QCOMPARE(toStorage(OperationKind::Income), QStringLiteral("INCOME"));
    QCOMPARE(label(OperationKind::Expense), QStringLiteral("Расход"));

    QCOMPARE(payerTypeFromStorage(QStringLiteral("legal_entity")), std::optional(PayerType::LegalEntity));
    QCOMPARE(payerTypeFromStorage(QStringLiteral("INDIVIDUAL")), std::optional(PayerType::Individual));
    // Unlike the operation kind, an unknown payer type has no fallback and yields an empty
    // optional, the same as a missing one.
    QCOMPARE(payerTypeFromStorage(QStringLiteral("company")), std::optional<PayerType>());
    QCOMPARE(payerTypeFromStorage(std::nullopt), std::optional<PayerType>());
    QCOMPARE(toStorage(PayerType::LegalEntity), QStringLiteral("LEGAL_ENTITY"));
    QCOMPARE(label(PayerType::LegalEntity), QStringLiteral("Юрлицо / ИП"));
}

void RecordsTest::taxRegimeFromStorage()
{
    // The leading :: is needed because the test slot has the same name and would hide the free
    // function inside the class.
    QCOMPARE(::taxRegimeFromStorage(QStringLiteral("usn_6")), TaxRegime::Usn6);
    QCOMPARE(::taxRegimeFromStorage(QStringLiteral("usn_15")), TaxRegime::Usn15);
    QCOMPARE(::taxRegimeFromStorage(QStringLiteral("npd")), TaxRegime::Npd);
    // Tax regimes match by exact case, unlike kinds and payer types, so upper-case text reads as
    // None, just as an absent value does.
    QCOMPARE(::taxRegimeFromStorage(QStringLiteral("NPD")), TaxRegime::None);
    QCOMPARE(::taxRegimeFromStorage(std::nullopt), TaxRegime::None);
    QCOMPARE(toStorage(TaxRegime::Usn15), QStringLiteral("usn_15"));
    QCOMPARE(label(TaxRegime::Usn6), QStringLiteral("УСН 6%"));
    QCOMPARE(label(TaxRegime::None), QStringLiteral("Без налога"));
}

void RecordsTest::operationFromMap()
{
    const Operation operation = Operation::fromMap(operationRow());
    QCOMPARE(operation.kind, OperationKind::Income);
    QCOMPARE(operation.amount, 500.0);
    QCOMPARE(operation.operationDate, QDate(2024, 3, 7));
    QCOMPARE(operation.payerType, std::optional(PayerType::LegalEntity));
    QCOMPARE(operation.description, std::optional<QString>());
    QCOMPARE(operation.accountId, std::optional<qint64>());
    QCOMPARE(operation.currencySymbol, QStringLiteral("$"));

    // With both currency keys gone the record falls back to the rouble, code and sign alike.
    Row bare = operationRow();
    bare.remove(QStringLiteral("currency_code"));
    bare.remove(QStringLiteral("currency_symbol"));
    const Operation defaults = Operation::fromMap(bare);
    QCOMPARE(defaults.currencyCode, QStringLiteral("RUB"));
    QCOMPARE(defaults.currencySymbol, QStringLiteral("₽"));
}

// A missing flag means active, but a stored flag counts only when it equals 1. The 2 shows that
// this is no plain non-zero test.
void RecordsTest::activeFlags()
{
    const Row project{{"id", qint64(1)}, {"name", "A"}};
    QVERIFY(Project::fromMap(project).isActive);
    QVERIFY(Project::fromMap(with(project, "is_active", qint64(1))).isActive);
    QVERIFY(!Project::fromMap(with(project, "is_active", qint64(0))).isActive);
    QVERIFY(!Project::fromMap(with(project, "is_active", qint64(2))).isActive);
}

void RecordsTest::accountWithoutSymbol()
{
    const Account account = Account::fromMap(
        {{"id", qint64(1)}, {"name", "Карта"}, {"currency_code", "RUB"}, {"initial_balance", qint64(1000)}});
    // The symbol is not derived from the code: RUB without a symbol leaves it empty, whereas an
    // operation lacking both keys gets ₽. The formatted sum therefore ends in the blank that
    // precedes the symbol.
    QCOMPARE(account.currencySymbol, QString());
    QCOMPARE(account.initialBalance, 1000.0);
    QCOMPARE(::formatMoney(account.currencySymbol, account.initialBalance), QString::fromUtf16(u"1\u00A0000,00 "));
}

// Each row holds a callable that attempts one conversion, so different record types fit in a
// single table.
void RecordsTest::fromMapFailures_data()
{
    QTest::addColumn<std::function<void()>>("convert");

    // The lambdas run after this function has returned, so they capture the row by copy; a
    // reference would dangle.
    const Row op = operationRow();
    QTest::newRow("operation without id")
        << std::function<void()>([=] { Operation::fromMap(with(op, "id", removed)); });
    // The text would parse as 7, yet it must be refused: ids are checked by type, not coerced.
    QTest::newRow("operation id as text")
        << std::function<void()>([=] { Operation::fromMap(with(op, "id", QStringLiteral("7"))); });
    QTest::newRow("operation amount NULL")
        << std::function<void()>([=] { Operation::fromMap(with(op, "amount", QVariant())); });
    QTest::newRow("operation date not a date")
        << std::function<void()>([=] { Operation::fromMap(with(op, "operation_date", QStringLiteral("07.03.2024"))); });
    QTest::newRow("operation date a number")
        << std::function<void()>([=] { Operation::fromMap(with(op, "operation_date", qint64(20240307))); });
    // The account id may be NULL, as in the base row, but a value that is present must still be of
    // the right type.
    QTest::newRow("operation account id as text")
        << std::function<void()>([=] { Operation::fromMap(with(op, "account_id", QStringLiteral("x"))); });
    QTest::newRow("category icon a number") << std::function<void()>([] {
        Category::fromMap({{"id", qint64(1)}, {"name", "A"}, {"operation_type", "INCOME"}, {"icon", qint64(3)}});
    });
    QTest::newRow("category without kind") << std::function<void()>([] {
        Category::fromMap({{"id", qint64(1)}, {"name", "A"}});
    });
    QTest::newRow("currency rate as text") << std::function<void()>([] {
        Currency::fromMap({{"id", qint64(1)}, {"code", "X"}, {"name", "X"}, {"symbol", "x"}, {"rate_to_base", "1"}});
    });
    QTest::newRow("project without name") << std::function<void()>([] { Project::fromMap({{"id", qint64(1)}}); });
    QTest::newRow("template without day") << std::function<void()>([] {
        RecurringOperation::fromMap({{"id", qint64(1)},
                                     {"operation_type", "EXPENSE"},
                                     {"amount", 1.0},
                                     {"project_id", qint64(1)},
                                     {"project_name", "P"},
                                     {"category_id", qint64(1)},
                                     {"category_name", "C"}});
    });
}

// Passes on any AppError, whatever its cause. A new case should therefore have just one defect, or
// it may pass for the wrong reason.
void RecordsTest::fromMapFailures()
{
    QFETCH(std::function<void()>, convert);
    QVERIFY_THROWS_EXCEPTION(AppError, convert());
}

void RecordsTest::formatMoney_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("expected");

    QTest::newRow("thousands") << "₽" << 3490.0 << QString::fromUtf16(u"3\u00A0490,00 ₽");
    // The minus sign is dropped from the text, so callers have to convey direction some other way.
    QTest::newRow("negative") << "$" << -1200.0 << QString::fromUtf16(u"1\u00A0200,00 $");
    QTest::newRow("millions") << "₽" << 2400000.0 << QString::fromUtf16(u"2\u00A0400\u00A0000,00 ₽");
    QTest::newRow("zero") << "₽" << 0.0 << "0,00 ₽";
    QTest::newRow("negative zero") << "₽" << -0.0 << "0,00 ₽";
    QTest::newRow("below a cent") << "₽" << 0.004 << "0,00 ₽";
    QTest::newRow("tiny negative") << "₽" << -0.004 << "0,00 ₽";
    // Rounding comes before grouping: 999.999 becomes 1000.00 and so gains a separator.
    QTest::newRow("rounds up") << "€" << 999.999 << QString::fromUtf16(u"1\u00A0000,00 €");
    QTest::newRow("fraction") << "₽" << 12345.67 << QString::fromUtf16(u"12\u00A0345,67 ₽");
    QTest::newRow("no symbol") << "" << 5.5 << "5,50 ";
}

void RecordsTest::formatMoney()
{
    QFETCH(QString, symbol);
    QFETCH(double, amount);
    QFETCH(QString, expected);
    QCOMPARE(::formatMoney(symbol, amount), expected);
    // Guards the table itself against an ordinary space typed as the group separator. From 999.995
    // up, two-decimal rounding reaches 1000, so the expected text must contain a no-break space;
    // below that it must not.
    QVERIFY(expected.contains(nbsp) == (std::abs(amount) >= 999.995));
}

void RecordsTest::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole") << 10000.0 << "10000.0";
    QTest::newRow("seed limit") << 265800000.0 << "265800000.0";
    QTest::newRow("fraction") << 12345.67 << "12345.67";
    QTest::newRow("tenth") << 0.1 << "0.1";
    // The sum is not the same double as 0.3, so all 17 digits are needed to tell them apart.
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("negative") << -53658.5 << "-53658.5";
    // Plain digits, with .0 added to whole numbers, are used up to but not including 1e21 and down
    // to 1e-6. Outside that range the text switches to an exponent, without .0 or zero padding.
    QTest::newRow("below 1e21") << 1e20 << "100000000000000000000.0";
    QTest::newRow("1e21") << 1e21 << "1e+21";
    QTest::newRow("1.5e22") << 1.5e22 << "1.5e+22";
    QTest::newRow("1e-6") << 1e-6 << "0.000001";
    QTest::newRow("1e-7") << 1e-7 << "1e-7";
    QTest::newRow("1.25e-7") << 1.25e-7 << "1.25e-7";
    QTest::newRow("negative tiny") << -2e-10 << "-2e-10";
}

void RecordsTest::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(::numberText(value), expected);
    QCOMPARE(expected.toDouble(), value); // reads back to the same double
}

void RecordsTest::monthNames()
{
    QCOMPARE(getMonthName(1), QStringLiteral("январь"));
    QCOMPARE(getMonthName(5), QStringLiteral("май"));
    QCOMPARE(getMonthName(12), QStringLiteral("декабрь"));
    // A month outside 1 to 12 comes back as its number in text, not as an error or an empty
    // string.
    QCOMPARE(getMonthName(0), QStringLiteral("0"));
    QCOMPARE(getMonthName(13), QStringLiteral("13"));
}

void RecordsTest::screenFormats()
{
    // On screen, numbers read the Russian way: a decimal comma, groups and units after a no-break space.
    const auto spaced = [](QString text) { return text.replace(QLatin1Char(' '), nbsp); };
    // 84.25 is exact in binary, so it is a true tie and fixes the rounding: halves go up to 84,3,
    // where rounding to even would give 84,2.
    const QList<QPair<double, QString>> percents{{84.25, "84,3 %"}, {0, "0,0 %"}, {120, "120,0 %"}, {1.84, "1,8 %"}};
    for (const auto& [value, text] : percents)
        QCOMPARE(formatPercent(value), spaced(text));
    // Rates keep only the digits they need: 90 has no decimals, 1.10 loses its last zero, and the
    // sixth decimal place still shows.
    const QList<QPair<double, QString>> rates{
        {90, "90"}, {0.0123, "0,0123"}, {98.5, "98,5"}, {12345.5, "12 345,5"}, {0.000001, "0,000001"}, {1.10, "1,1"}};
    for (const auto& [value, text] : rates)
        QCOMPARE(formatRate(value), spaced(text));
    // Units step by 1024, so 1023 stays in bytes and 1536 / 1024 gives 1,5. The scaled values
    // under ten show one decimal, even 1,0, while 10 and 52 show none.
    const QList<QPair<qint64, QString>> sizes{{0, "0 байт"},           {1023, "1023 байт"}, {1536, "1,5 КБ"},
                                              {53248, "52 КБ"},        {3565158, "3,4 МБ"}, {10 * 1024 * 1024, "10 МБ"},
                                              {1073741824LL, "1,0 ГБ"}};
    for (const auto& [bytes, text] : sizes)
        QCOMPARE(formatFileSize(bytes), spaced(text));
    // Dates keep ordinary spaces, so spaced() is not applied. Seconds are cut off, not rounded
    // (22:16:40 gives 22:16), and the month is in the genitive, unlike getMonthName.
    QCOMPARE(formatDateTime(QDateTime(QDate(2026, 12, 16), QTime(22, 16, 40))),
             QStringLiteral("16 декабря 2026, 22:16"));
    QCOMPARE(formatDateTime(QDateTime(QDate(2026, 3, 1), QTime(8, 5))), QStringLiteral("1 марта 2026, 08:05"));
}

void RecordsTest::typedAmounts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("read"); // NaN: not a number
    QTest::addColumn<QString>("problem");

    const double no = std::nan("");
    // Taken from the function itself, so the refused rows follow its wording, while the other
    // messages are spelled out here.
    const QString notNumber = amountInputMessage();
    const QString positive = QStringLiteral("Введите положительную сумму");
    QTest::newRow("comma") << "90,5" << 90.5 << QString();
    QTest::newRow("point, spaces around") << " 12.5 " << 12.5 << QString();
    QTest::newRow("space groups") << "150 000" << 150000.0 << QString();
    QTest::newRow("groups and kopecks") << "150 000,50" << 150000.5 << QString();
    QTest::newRow("three groups, point") << "1 234 567.89" << 1234567.89 << QString();
    QTest::newRow("no-break space") << QStringLiteral("150\u00A0000") << 150000.0 << QString();
    QTest::newRow("thin space") << QStringLiteral("1\u2009234\u2009567") << 1234567.0 << QString();
    QTest::newRow("narrow no-break space") << QStringLiteral("42\u202F000,00") << 42000.0 << QString();
    QTest::newRow("plus") << "+500" << 500.0 << QString();
    QTest::newRow("rouble sign") << QStringLiteral("150 000 ₽") << 150000.0 << QString();
    QTest::newRow("as shown on screen") << QStringLiteral("+150\u00A0000,50\u00A0₽") << 150000.5 << QString();
    QTest::newRow("rouble sign close") << QStringLiteral("99₽") << 99.0 << QString();
    // Reading and judging are separate steps: a negative amount parses to a number, and only the
    // rule check rejects it.
    QTest::newRow("minus") << "-5" << -5.0 << positive;
    QTest::newRow("typographic minus") << QStringLiteral("\u22121 000") << -1000.0 << positive;
    QTest::newRow("zero") << "0" << 0.0 << positive;
    // Greater than zero, yet refused with the same message as zero, since it is less than one
    // kopeck.
    QTest::newRow("a fraction of a kopeck") << "0,001" << 0.001 << positive;
    QTest::newRow("past a trillion") << "1 000 000 000 000,01" << 1000000000000.01
                                     << QStringLiteral("Сумма не может быть больше 1 000 000 000 000");
    // Texts that must not parse at all: groups not of three digits, doubled spaces, two kinds of
    // separator, repeated or detached signs, a misplaced rouble sign, and forms a general number
    // parser might take, such as inf or an exponent.
    for (const char* refused : {"", "abc", "1 00", "1 0000", "10 00,5", "1,000.50", "++5", "+-5", "+ 5", "5 ₽ ₽",
                                "₽5", "1  000", "inf", "nan", "1e400"})
        QTest::newRow(refused[0] ? refused : "empty") << QString::fromUtf8(refused) << no << notNumber;
}

void RecordsTest::typedAmounts()
{
    QFETCH(QString, typed);
    QFETCH(double, read);
    QFETCH(QString, problem);
    const std::optional<double> value = parseAmountInput(typed);
    // NaN in the table means the parser must return nothing; for any other number it must return a
    // value.
    QCOMPARE(value.has_value(), !std::isnan(read));
    if (value)
        QCOMPARE(*value, read);
    // No problem is reported as an empty optional, which value_or turns into the empty string used
    // by the accepted rows.
    QCOMPARE(OperationRules::typedAmountProblem(typed).value_or(QString()), problem);
}

void RecordsTest::fieldsShowRussianNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("amount"); // an amount field, or any number (a rate)
    QTest::addColumn<QString>("shown");
    QTest::newRow("kopecks") << 41095.05 << true << QStringLiteral("41\u00A0095,05");
    // A whole amount shows no kopecks in a field, while 12.5 is padded to 12,50. This differs from
    // formatMoney, which writes ,00 as well.
    QTest::newRow("whole") << 490500000.0 << true << QStringLiteral("490\u00A0500\u00A0000");
    QTest::newRow("small") << 12.5 << true << QStringLiteral("12,50");
    QTest::newRow("rate, whole") << 90.0 << false << QStringLiteral("90");
    QTest::newRow("rate, fraction") << 0.0123 << false << QStringLiteral("0,0123");
    QTest::newRow("rate, smallest") << 0.000001 << false << QStringLiteral("0,000001");
    QTest::newRow("rate, large") << 12345.678 << false << QStringLiteral("12\u00A0345,678");
}

// A field shows a stored number the Russian way, and reads back what it shows.
void RecordsTest::fieldsShowRussianNumbers()
{
    QFETCH(double, value);
    QFETCH(bool, amount);
    QFETCH(QString, shown);
    const QString text = amount ? formatAmountInput(value) : formatNumberInput(value);
    QCOMPARE(text, shown);
    // One parser reads both kinds of field, so it must accept the no-break group spaces and the
    // six decimals the formatters write: 12345.678 goes out as 12 345,678 and comes back
    // unchanged.
    QCOMPARE(parseAmountInput(text), std::optional(value));
}

// The class is declared in a .cpp file, so its generated moc code has to be included here, after
// the declaration.
BREVINK_TEST_MAIN(RecordsTest, QCoreApplication)
#include "tst_records.moc"
