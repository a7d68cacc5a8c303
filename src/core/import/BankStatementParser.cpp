#include "BankStatementParser.h"

#include "SingleByteCodec.h"
#include "TextPool.h"
#include "async/AppError.h"
#include "models/OperationRules.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace {
const QString header = QStringLiteral("1CClientBankExchange");

[[noreturn]] void fail(int line, const QString& message)
{
    throw AppError(QStringLiteral("Строка %1: %2").arg(line).arg(message));
}

// The encoding the file names in its "Кодировка" line, which is itself written in that
// encoding: its key is looked for in each candidate's bytes.
QString decoded(const QByteArray& bytes)
{
    using Page = SingleByteCodec::CodePage;
    const QString key = QStringLiteral("Кодировка=");
    const struct
    {
        QByteArray key;
        std::optional<Page> page; // none: UTF-8
    } candidates[] = {{SingleByteCodec::encode(key, Page::Windows1251), Page::Windows1251},
                      {SingleByteCodec::encode(key, Page::Dos866), Page::Dos866},
                      {key.toUtf8(), std::nullopt}};
    for (const auto& candidate : candidates) {
        const qsizetype at = bytes.indexOf(candidate.key);
        if (at < 0)
            continue;
        const qsizetype end = bytes.indexOf('\n', at);
        const QString name =
            QString::fromLatin1(bytes.mid(at + candidate.key.size(), end < 0 ? -1 : end - at - candidate.key.size()))
                .trimmed();
        const int line = int(bytes.left(at).count('\n')) + 1;
        if (name.compare(QStringLiteral("Windows"), Qt::CaseInsensitive) == 0)
            return SingleByteCodec::decode(bytes, Page::Windows1251);
        if (name.compare(QStringLiteral("DOS"), Qt::CaseInsensitive) == 0)
            return SingleByteCodec::decode(bytes, Page::Dos866);
        if (name.compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0 ||
            name.compare(QStringLiteral("UTF8"), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(bytes);
        fail(line, QStringLiteral("неизвестная кодировка «%1»").arg(name));
    }
    // No encoding named: UTF-8 when the bytes are, else the usual Windows code page.
    const QString utf8 = QString::fromUtf8(bytes);
    return utf8.contains(QChar::ReplacementCharacter) ? SingleByteCodec::decode(bytes, Page::Windows1251) : utf8;
}

QDate dateOf(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

// "ИНН 500100732259 ИП Петров П. П." → "ИП Петров П. П.": banks put the taxpayer number in front
// of the name in "Плательщик" and "Получатель".
QString withoutInn(const QString& name)
{
    static const QRegularExpression inn(QStringLiteral("^ИНН\\s*[0-9]+\\s*"),
                                        QRegularExpression::CaseInsensitiveOption);
    return name.trimmed().remove(inn);
}

// The name of a side: the name alone ("Плательщик1") where the file gives it, else the
// full field without the number in front.
QString nameOf(const QHash<QString, QString>& fields, const QString& key)
{
    const QString alone = fields.value(key + QLatin1Char('1'));
    return alone.isEmpty() ? withoutInn(fields.value(key)) : alone;
}

// The side's settlement account: "…РасчСчет" where the file gives it (in an indirect payment
// "…Счет" holds the bank's own account), else "…Счет".
QString accountOf(const QHash<QString, QString>& fields, const QString& side)
{
    const QString settlement = fields.value(side + QStringLiteral("РасчСчет"));
    return settlement.isEmpty() ? fields.value(side + QStringLiteral("Счет")) : settlement;
}

// The document's fields, the first value of each key kept; unknown keys are ignored. The names,
// accounts and numbers a statement repeats are shared through `texts`.
void fill(BankDocument& document, const QHash<QString, QString>& fields, TextPool& texts)
{
    PaymentOrder& order = document.editOrder();
    order.number = fields.value(QStringLiteral("Номер"));
    document.payerName = texts.shared(nameOf(fields, QStringLiteral("Плательщик")));
    order.payerAccount = texts.shared(accountOf(fields, QStringLiteral("Плательщик")));
    order.payerInn = texts.shared(fields.value(QStringLiteral("ПлательщикИНН")));
    order.payerKpp = texts.shared(fields.value(QStringLiteral("ПлательщикКПП")));
    order.payerBik = texts.shared(fields.value(QStringLiteral("ПлательщикБИК")));
    document.payeeName = texts.shared(nameOf(fields, QStringLiteral("Получатель")));
    order.payeeAccount = texts.shared(accountOf(fields, QStringLiteral("Получатель")));
    order.payeeInn = texts.shared(fields.value(QStringLiteral("ПолучательИНН")));
    order.payeeKpp = texts.shared(fields.value(QStringLiteral("ПолучательКПП")));
    order.payeeBik = texts.shared(fields.value(QStringLiteral("ПолучательБИК")));
    document.purpose = fields.value(QStringLiteral("НазначениеПлатежа"));
    order.budgetCode = texts.shared(fields.value(QStringLiteral("ПоказательКБК")));
    order.debitedDate = dateOf(fields.value(QStringLiteral("ДатаСписано")));
    order.creditedDate = dateOf(fields.value(QStringLiteral("ДатаПоступило")));
}

class Reader
{
public:
    // The text is read a line at a time where it lies: split into lines at once, a statement of
    // many payments would take several times its size.
    explicit Reader(const QString& text) : m_text(text) {}

    BankStatement read()
    {
        BankStatement statement;
        if (_firstLine() != header)
            throw AppError(
                QStringLiteral("Файл не является выпиской в формате 1С: в начале нет строки «%1»").arg(header));
        bool ended = false;
        while (!ended && _next()) {
            if (m_key == QStringLiteral("СекцияДокумент"))
                statement.documents.append(_document());
            else if (m_key == QStringLiteral("РасчСчет") && !m_value.isEmpty() &&
                     !statement.ownAccounts.contains(m_value))
                statement.ownAccounts.append(m_value);
            else if (m_key == QStringLiteral("ДатаНачала") && !statement.periodStart.isValid())
                statement.periodStart = dateOf(m_value);
            else if (m_key == QStringLiteral("ДатаКонца") && !statement.periodEnd.isValid())
                statement.periodEnd = dateOf(m_value);
            else if (m_key == QStringLiteral("КонецФайла"))
                ended = true;
        }
        if (!ended)
            throw AppError(QStringLiteral("Файл выписки обрезан: нет строки «КонецФайла»"));
        return statement;
    }

private:
    // The next line of the text, without its line break; nothing at the end of the text.
    std::optional<QStringView> _nextLine()
    {
        if (m_at > m_text.size())
            return std::nullopt;
        qsizetype end = m_text.indexOf(QLatin1Char('\n'), m_at);
        if (end < 0)
            end = m_text.size();
        QStringView line = QStringView(m_text).mid(m_at, end - m_at);
        m_at = end + 1;
        ++m_lineNumber;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        return line;
    }

    QString _firstLine()
    {
        while (const std::optional<QStringView> next = _nextLine()) {
            const QStringView line = next->trimmed();
            if (!line.isEmpty())
                return (line.startsWith(QChar(0xFEFF)) ? line.mid(1) : line).toString();
        }
        return {};
    }

    // The next non-empty line as key and value; false at the end of the text.
    bool _next()
    {
        while (const std::optional<QStringView> next = _nextLine()) {
            const QStringView line = *next;
            if (line.trimmed().isEmpty())
                continue;
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            m_key = (equals < 0 ? line : line.left(equals)).trimmed().toString();
            m_value = equals < 0 ? QString() : line.mid(equals + 1).trimmed().toString();
            return true;
        }
        return false;
    }

    int _line() const { return m_lineNumber; }

    BankDocument _document()
    {
        BankDocument document;
        document.line = _line();
        document.editOrder().type = m_texts.shared(m_value);
        QHash<QString, QString> fields;
        while (_next()) {
            if (m_key == QStringLiteral("КонецДокумента")) {
                fill(document, fields, m_texts);
                _check(document, fields.value(QStringLiteral("Сумма")), fields.value(QStringLiteral("Дата")));
                return document;
            }
            if (m_key == QStringLiteral("СекцияДокумент") || m_key == QStringLiteral("КонецФайла"))
                break;
            if (!fields.contains(m_key) || fields.value(m_key).isEmpty())
                fields.insert(m_key, m_value);
        }
        fail(document.line, QStringLiteral("документ не закрыт строкой «КонецДокумента»"));
    }

    static void _check(BankDocument& document, const QString& amountText, const QString& dateText)
    {
        const QString which = document.order().number.isEmpty()
                                  ? QStringLiteral("документ")
                                  : QStringLiteral("документ №") + document.order().number;
        if (amountText.isEmpty())
            fail(document.line, which + QStringLiteral(": нет суммы"));
        const std::optional<double> amount = BankStatementParser::amount(amountText);
        if (!amount)
            fail(document.line,
                 which +
                     QStringLiteral(": сумма «%1» не является числом от 0,01 до 1 000 000 000 000").arg(amountText));
        document.amount = *amount;
        if (dateText.isEmpty())
            fail(document.line, which + QStringLiteral(": нет даты"));
        document.date = dateOf(dateText);
        if (!document.date.isValid())
            fail(document.line, which + QStringLiteral(": дата «%1» не читается").arg(dateText));
        // The days the money moved, when given, are the operation's date: they must be as sound.
        for (const QDate date : {document.date, document.order().debitedDate, document.order().creditedDate}) {
            if (date.isValid() && !OperationRules::isValidDate(date))
                fail(document.line, which + QStringLiteral(": дата %1 вне 1900–2999 годов")
                                                .arg(date.toString(QStringLiteral("dd.MM.yyyy"))));
        }
    }

    const QString& m_text;
    TextPool m_texts;
    qsizetype m_at = 0;
    int m_lineNumber = 0;
    QString m_key;
    QString m_value;
};
} // namespace

BankStatement BankStatementParser::parse(const QByteArray& bytes)
{
    const QString text = decoded(bytes);
    return Reader(text).read();
}

bool BankStatementParser::isExchangeFile(const QByteArray& bytes)
{
    QByteArray start = bytes.left(256);
    if (start.startsWith("\xEF\xBB\xBF"))
        start.remove(0, 3);
    return start.trimmed().startsWith(header.toLatin1());
}

std::optional<double> BankStatementParser::amount(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char(' ')).remove(QChar(0x00A0)).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? OperationRules::amount(value) : std::nullopt;
}
