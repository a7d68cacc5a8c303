#include "StatementFixture.h"

#include "import/SingleByteCodec.h"

#include <QDate>
#include <QStringList>

QByteArray statementFixture(int documents)
{
    const QString own = QStringLiteral("40802810900000000001");
    const QString savings = QStringLiteral("40802810900000000002");
    const QStringList customers{QStringLiteral("ООО \"Ромашка\""), QStringLiteral("ИП Петров Пётр Петрович"),
                                QStringLiteral("АО \"Северный ветер\""), QStringLiteral("ООО \"Маленький капитан\"")};
    const QStringList suppliers{QStringLiteral("ООО \"Хостинг-Центр\""), QStringLiteral("ИП Сидорова А. В."),
                                QStringLiteral("УФК по г. Москве (ИФНС России № 7)"), QStringLiteral("ООО \"Связь\"")};
    const QStringList costs{QStringLiteral("Оплата хостинга за март"), QStringLiteral("Аренда рабочего места"),
                            QStringLiteral("Налог УСН, аванс"), QStringLiteral("Услуги связи")};
    QString text = QStringLiteral("1CClientBankExchange\nВерсияФормата=1.03\nКодировка=Windows\n"
                                  "Отправитель=Бухгалтерия\nДатаНачала=01.03.2025\nДатаКонца=31.03.2025\n"
                                  "РасчСчет=%1\nРасчСчет=%2\nСекцияРасчСчет\nДатаНачала=01.03.2025\nРасчСчет=%1\n"
                                  "НачальныйОстаток=125000.00\nКонецРасчСчет\n")
                       .arg(own, savings);
    for (int i = 0; i < documents; ++i) {
        const bool income = i % 3 == 0;
        const bool transfer = i % 5 == 4;
        const QString counterparty = income ? customers[i % customers.size()] : suppliers[i % suppliers.size()];
        const QString other = QStringLiteral("407028100000000%1").arg(10000 + i % 90000, 5, 10, QLatin1Char('0'));
        const QString payer = transfer ? own : income ? other : own;
        const QString payee = transfer ? savings : income ? own : other;
        const QString amount = QString::number(1500 + (i * 7919) % 98000) + QStringLiteral(".") +
                               QStringLiteral("%1").arg(i % 100, 2, 10, QLatin1Char('0'));
        const QString purpose = transfer ? QStringLiteral("Перевод собственных средств")
                                : income ? QStringLiteral("Оплата по счёту №%1 от 01.03.2025, без НДС").arg(100 + i)
                                         : costs[i % costs.size()];
        text += QStringLiteral("СекцияДокумент=Платежное поручение\nНомер=%1\nДата=%2\nСумма=%3\n"
                               "ПлательщикСчет=%4\nПлательщик=%5\nПлательщикИНН=%6\nПолучательСчет=%7\n"
                               "Получатель=%8\nПолучательИНН=%9\n")
                    .arg(QString::number(1000 + i), QDate(2025, 3, 1 + i % 28).toString(QStringLiteral("dd.MM.yyyy")),
                         amount, payer, income ? counterparty : QStringLiteral("ИП Иванов Иван Иванович"),
                         income ? QStringLiteral("7701234567") : QStringLiteral("771234567890"), payee,
                         income ? QStringLiteral("ИП Иванов Иван Иванович") : counterparty,
                         income ? QStringLiteral("771234567890") : QStringLiteral("7702345678")) +
                QStringLiteral("НазначениеПлатежа=%1\nКонецДокумента\n").arg(purpose);
    }
    text += QStringLiteral("КонецФайла\n");
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return SingleByteCodec::encode(text, SingleByteCodec::CodePage::Windows1251);
}

QByteArray cardExportFixture(int rows)
{
    const QStringList shops{QStringLiteral("Кофейня \"\"Зерно\"\"; зал 2"), QStringLiteral("Яндекс Такси"),
                            QStringLiteral("Облачное хранилище"), QStringLiteral("Канцтовары"),
                            QStringLiteral("Сервис рассылок")};
    QString text = QStringLiteral("\"Дата операции\";\"Дата платежа\";\"Статус\";\"Сумма операции\";"
                                  "\"Валюта операции\";\"Описание\"\n");
    for (int i = 0; i < rows; ++i) {
        const bool income = i % 4 == 0;
        const QDate day(2025, 3, 1 + i % 28);
        const QString amount = (income ? QString() : QStringLiteral("-")) +
                               QString::number(income ? 15000 + (i * 7919) % 60000 : 90 + (i * 131) % 4900) +
                               QStringLiteral(",%1").arg(i % 100, 2, 10, QLatin1Char('0'));
        const QString description =
            income ? QStringLiteral("Перевод от клиента %1").arg(1 + i % 12) : shops[i % shops.size()];
        text += QStringLiteral("\"%1 %2\";\"%1\";\"OK\";\"%3\";\"RUB\";\"%4\"\n")
                    .arg(day.toString(QStringLiteral("dd.MM.yyyy")),
                         QStringLiteral("%1:%2:00")
                             .arg(8 + i % 12, 2, 10, QLatin1Char('0'))
                             .arg(i % 60, 2, 10, QLatin1Char('0')),
                         amount, description);
    }
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return SingleByteCodec::encode(text, SingleByteCodec::CodePage::Windows1251);
}
