#include "WindowsPlatform.h"

#include <windows.h>

#include <cwchar>
#include <dwmapi.h>
#include <objbase.h>
#include <shlobj.h>

namespace {
// DWMWA_USE_IMMERSIVE_DARK_MODE: 20 since Windows 10 20H1, 19 on the builds before it.
constexpr DWORD immersiveDarkMode = 20;
constexpr DWORD immersiveDarkModeBefore20H1 = 19;
} // namespace

bool WindowsPlatform::selectInExplorer(const wchar_t* path)
{
    // The shell needs COM on this thread; the interface thread usually has it already, and
    // only a successful call here is balanced.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    bool shown = false;
    // A path with spaces or Cyrillic letters is one item here, unlike an "/select," argument.
    if (PIDLIST_ABSOLUTE item = ILCreateFromPathW(path)) {
        shown = SUCCEEDED(SHOpenFolderAndSelectItems(item, 0, nullptr, 0));
        ILFree(item);
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return shown;
}

void WindowsPlatform::setDarkTitleBar(void* hwnd, bool dark)
{
    const BOOL value = dark ? TRUE : FALSE;
    const HWND window = static_cast<HWND>(hwnd);
    if (FAILED(DwmSetWindowAttribute(window, immersiveDarkMode, &value, sizeof value)))
        DwmSetWindowAttribute(window, immersiveDarkModeBefore20H1, &value, sizeof value);
}

bool WindowsPlatform::isColorSchemeChange(const void* message)
{
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_SETTINGCHANGE || msg->lParam == 0)
        return false;
    return std::wcscmp(reinterpret_cast<const wchar_t*>(msg->lParam), L"ImmersiveColorSet") == 0;
}

bool WindowsPlatform::appsUseDarkTheme()
{
    DWORD light = 1;
    DWORD size = sizeof light;
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
    return status == ERROR_SUCCESS && light == 0;
}
