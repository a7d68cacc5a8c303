#include "TestExit.h"

#include <QtGlobal>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
#ifdef Q_OS_WIN
bool underWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}
#endif
} // namespace

int endTestProcess(int exitCode)
{
#ifdef Q_OS_WIN
    if (underWine()) {
        std::fflush(nullptr);
        TerminateProcess(GetCurrentProcess(), UINT(exitCode));
    }
#endif
    return exitCode;
}
