#include "win32/win32_window.h"

// Keys: every key message for the window, whatever control has the focus, read as the front
// end's key stroke before the control sees it.
namespace rachomat {

namespace {

bool isModifierKey(WPARAM key) {
    switch (key) {
        case VK_SHIFT:
        case VK_CONTROL:
        case VK_MENU:
        case VK_LWIN:
        case VK_RWIN:
        case VK_CAPITAL:
        case VK_NUMLOCK:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool Win32Window::translateKey(const MSG& message) {
    if (message.hwnd != main_ && !IsChild(main_, message.hwnd))
        return false;
    // A note or an amount being written takes every key and character itself.
    if (cellEditor_ != nullptr && message.hwnd == cellEditor_) {
        if (message.message == WM_KEYDOWN || message.message == WM_LBUTTONDOWN)
            front_.input();
        return false;
    }
    // The focus as it stands before this message moves it: the front end takes it back there
    // from the pane.
    const HWND focus = GetFocus();
    const int id = focus != nullptr ? GetDlgCtrlID(focus) : 0;
    if (id >= kFirstControlId && id < kFirstControlId + static_cast<int>(kControlCount) &&
        control(static_cast<Control>(id - kFirstControlId)) == focus)
        front_.controlFocused(static_cast<Control>(id - kFirstControlId));
    switch (message.message) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            front_.input();
            return false;
        case WM_KEYDOWN:
        case WM_CHAR:
            break;
        default:
            return false;
    }
    KeyStroke stroke;
    stroke.ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    stroke.alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    stroke.shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (message.message == WM_KEYDOWN) {
        if (isModifierKey(message.wParam))
            return false;
        front_.input();
        switch (message.wParam) {
            case VK_ESCAPE:
                stroke.named = kEscape;
                break;
            case VK_DELETE:
                stroke.named = kDelete;
                break;
            case VK_INSERT:
                stroke.named = kInsert;
                break;
            case VK_RETURN:  // the main keyboard's and the keypad's
                stroke.named = kEnter;
                break;
            case VK_BACK:
                stroke.named = kBackspace;
                break;
            case VK_F6:
                stroke.named = kF6;
                break;
            case VK_F9:
                stroke.named = kF9;
                break;
            case VK_F2:
                stroke.named = kF2;
                break;
            case VK_LEFT:
            case VK_RIGHT:
                // In the pane, the current cell along its line; elsewhere the control's own.
                if (message.hwnd != tapeList_ || tapeList_ == nullptr || stroke.ctrl ||
                    stroke.alt || stroke.shift)
                    return false;
                moveTapeColumn(message.wParam == VK_LEFT ? -1 : 1);
                return true;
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
