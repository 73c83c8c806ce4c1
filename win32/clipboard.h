#pragma once

#include <windows.h>

#include <cstring>
#include <string>

#include "system/windows_text.h"

// The clipboard's text as the system keeps it for every program (CF_UNICODETEXT), in the
// calculator's UTF-8 (Windows only).
namespace rachomat {

// The text on the clipboard, or an empty one when it holds no text or is held by another
// window. `owner` may be null.
inline std::string clipboardUnicodeText(HWND owner) {
    std::string text;
    if (!OpenClipboard(owner))
        return text;
    if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(memory))) {
            text = narrow(chars);
            GlobalUnlock(memory);
        }
    }
    CloseClipboard();
    return text;
}

// Puts `text` on the clipboard in place of what it held, for `owner`; false when the clipboard
// could not be opened or took no text.
inline bool putClipboardUnicodeText(HWND owner, const std::string& text) {
    if (!OpenClipboard(owner))
        return false;
    EmptyClipboard();
    const std::wstring chars = wide(text);
    const std::size_t bytes = (chars.size() + 1) * sizeof(wchar_t);
    bool put = false;
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* locked = GlobalLock(memory)) {
            std::memcpy(locked, chars.c_str(), bytes);
            GlobalUnlock(memory);
            // The clipboard owns the memory once it took it.
            put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        }
        if (!put)
            GlobalFree(memory);
    }
    CloseClipboard();
    return put;
}

}  // namespace rachomat
