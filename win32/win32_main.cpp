/*
 * Runs the program: COM in a single-threaded apartment, the common controls' bar and standard
 * classes, then the main window and its message loop. Each message goes to the window's keys
 * first, then to dialog navigation, then to translation and dispatch.
 */
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <objbase.h>

#include "win32/win32_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    int status = 0;
    {
        // The scope ends the window before CoUninitialize runs.
        rachomat::Win32Window window(instance);
        ShowWindow(window.handle(), show);
        UpdateWindow(window.handle());
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            // Before IsDialogMessageW, so the front end takes Tab, Enter and Esc ahead of dialog
            // navigation.
            if (window.translateKey(message))
                continue;
            if (IsDialogMessageW(window.handle(), &message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        status = static_cast<int>(message.wParam);
    }
    CoUninitialize();
    return status;
}
