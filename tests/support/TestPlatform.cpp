#include "TestPlatform.h"

#include <QtGlobal>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

bool runningUnderWine()
{
#ifdef Q_OS_WIN
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}

int endTestProcess(int exitCode)
{
#ifdef Q_OS_WIN
    if (runningUnderWine()) {
        std::fflush(nullptr);
        TerminateProcess(GetCurrentProcess(), UINT(exitCode));
    }
#endif
    return exitCode;
}
