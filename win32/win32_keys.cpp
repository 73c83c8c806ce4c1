#include "win32/win32_window.h"

// Keys: every key message for the window, whatever control has the focus, read as the front
// end's key stroke before the control sees it.
namespace rachomat {

bool Win32Window::translateKey(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_CHAR)
        return false;
    if (message.hwnd != main_ && !IsChild(main_, message.hwnd))
        return false;
    KeyStroke stroke;
    stroke.ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    stroke.alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    stroke.shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const bool inPane = message.hwnd == tapeList_ && tapeList_ != nullptr;
    if (!inPane && message.hwnd != main_)
        keypadFocus_ = message.hwnd;
    if (inPane && tapePaneKey(message, stroke))
        return true;
    // F6 moves between the keypad and the shown pane.
    if (message.message == WM_KEYDOWN && message.wParam == VK_F6 && tapePaneShown_ &&
        !stroke.ctrl && !stroke.alt) {
        if (inPane)
            focusKeypad();
        else
            SetFocus(tapeList_);
        return true;
    }
    if (message.message == WM_KEYDOWN) {
        switch (message.wParam) {
            case VK_ESCAPE:
                stroke.named = kEscape;
                break;
            case VK_DELETE:
                stroke.named = kDelete;
                break;
            case VK_INSERT:
                // With Ctrl or Shift it is the system's copy or paste, not ours.
                if (stroke.ctrl || stroke.shift)
                    return false;
                stroke.named = kInsert;
                break;
            case VK_RETURN:  // the main keyboard's and the keypad's
                stroke.named = kEnter;
                break;
            case VK_BACK:
                stroke.named = kBackspace;
                break;
            default:
                if (stroke.ctrl && message.wParam >= 'A' && message.wParam <= 'Z')
                    stroke.letter = static_cast<char>(message.wParam);
                else
                    return false;  // a character comes as WM_CHAR, once the layout made it
        }
        return front_.key(stroke);
    }
    // Characters: after the key was translated, so the keyboard layout has made them.
    if (message.wParam == 0 || message.wParam >= 0x80)
        return false;
    stroke.typed = static_cast<char>(message.wParam);
    if (front_.key(stroke))
        return true;
    // Backspace was handled as a key; its character would make the display beep.
    return stroke.typed == '\b' && !stroke.ctrl && !stroke.alt;
}

}  // namespace rachomat
