#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The Cyrillic single-byte code pages of bank exports (1C's "Windows" and "DOS"), by table:
// the toolkit's own decoders cover them only when built with ICU.
class SingleByteCodec
{
public:
    enum class CodePage
    {
        Windows1251,
        Dos866
    };

    static QString decode(QByteArrayView bytes, CodePage page);
    // For building files in tests and fixtures; a character the page lacks becomes "?".
    static QByteArray encode(const QString& text, CodePage page);
};
