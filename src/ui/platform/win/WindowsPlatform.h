#pragma once

// The few Windows services the application uses. Compiled on Windows only; the interface uses
// no Qt types, so the file also compiles with a bare MinGW cross compiler.
class WindowsPlatform
{
public:
    // Opens Explorer on the file's folder with the file selected. False when it could not (the
    // file is gone, Explorer is not available).
    static bool selectInExplorer(const wchar_t* path);

    // Asks for a dark or a light title bar on the top-level window `hwnd` (Windows 10 1809 and
    // later; older systems ignore it).
    static void setDarkTitleBar(void* hwnd, bool dark);

    // Whether `message` (an MSG*) says that the Windows light/dark setting has changed.
    static bool isColorSchemeChange(const void* message);

    // Whether applications should use the dark scheme (Settings › Personalisation › Colours).
    static bool appsUseDarkTheme();
};
