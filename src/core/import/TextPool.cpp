#include "TextPool.h"

QString TextPool::shared(const QString& text)
{
    const auto kept = m_texts.constFind(text);
    if (kept != m_texts.cend())
        return *kept;
    if (m_texts.size() < limit)
        m_texts.insert(text);
    return text;
}
