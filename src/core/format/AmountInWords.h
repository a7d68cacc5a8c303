#pragma once

#include <QString>

// An amount in roubles and kopecks written out as a Russian document writes it under its figures
// ("Сумма прописью"): the roubles in words with the capital first letter and "рубль", "рубля" or
// "рублей" as the number asks, the kopecks as two digits with "копейка", "копейки" or "копеек":
// 150 000,00 → "Сто пятьдесят тысяч рублей 00 копеек", 1 021,01 → "Одна тысяча двадцать один
// рубль 01 копейка". A negative amount starts with "Минус".
QString amountInWords(qint64 kopecks);
