#pragma once

#include <windows.h>

#include <functional>
#include <string>

// What a screen reader hears without a focus change, on Windows: UI Automation's notification
// event, which Narrator, NVDA and JAWS read out (Windows 10 version 1709 and later).
namespace rachomat {

// Says a UTF-8 text on behalf of a window.
using Announcer = std::function<void(HWND window, const std::string& text)>;

// The activity every announcement is raised under: a screen reader may group or filter by it.
inline constexpr wchar_t kAnnouncementActivity[] = L"Rachomat";

// The notification through the module's UiaRaiseNotificationEvent, raised on the window's own
// UI Automation element (UiaHostProviderFromHwnd): an action completed, whose newest text
// replaces an older one not yet read. Both functions are looked up at run time, the module
// (a bare name) in the system's folder only. Empty when the module or either function is
// missing, as before Windows 10 or under Wine: the window then announces nothing and works on.
Announcer uiaAnnouncer(const wchar_t* module = L"uiautomationcore.dll");

// A window's announcer unless it is given another: uiaAnnouncer(), looked up once, at the first
// announcement, so that no start waits for UI Automation to load.
Announcer systemAnnouncer();

}  // namespace rachomat
