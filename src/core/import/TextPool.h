#pragma once

#include <QSet>
#include <QString>

// Shares the texts a statement repeats (a shop's name on every card payment, the one currency):
// a text seen before is handed out as the copy kept here, so a million rows hold each distinct
// text once. Up to `limit` distinct texts are kept; later new ones pass through as they are.
class TextPool
{
public:
    static constexpr qsizetype limit = 1 << 16;

    QString shared(const QString& text);

private:
    QSet<QString> m_texts;
};
