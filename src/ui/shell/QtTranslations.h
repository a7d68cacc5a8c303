#pragma once

class QCoreApplication;

// Qt's own texts in Russian: the text fields' context menu, the file dialog where it is Qt's,
// the standard buttons. From the folder beside the program (a Windows installation carries them
// there), else from Qt's own translations folder.
class QtTranslations
{
public:
    // Whether Qt's Russian texts were found and installed.
    static bool install(QCoreApplication& app);
};
