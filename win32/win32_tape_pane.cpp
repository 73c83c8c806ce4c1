#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <string>

#include "system/windows_text.h"
#include "win32/win32_window.h"

// The tape on screen ("Taśma"): a virtual list view to the right of the keypad, which asks the
// window for a row's text only when it draws or is read, so that a click costs the same with
// a hundred thousand rows; the window's and the pane's context menus and the system menu's
// item; whether the pane is shown, kept in the registry; and the memory's "M" in the display.
namespace rachomat {
namespace {

std::wstring settingsKey() {
    return L"Software\\" + wide(kSettingsOrganization) + L"\\" + wide(kSettingsApplication);
}

// Whether the pane was shown when the window was last closed; not, when nothing was kept.
bool paneShownSetting() {
    DWORD value = 0;
    DWORD size = sizeof value;
    return RegGetValueW(HKEY_CURRENT_USER, settingsKey().c_str(),
                        wide(kTapePaneShownSetting).c_str(), RRF_RT_REG_DWORD, nullptr, &value,
                        &size) == ERROR_SUCCESS &&
           value != 0;
}

void keepPaneShown(bool shown) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, settingsKey().c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    const DWORD value = shown ? 1 : 0;
    RegSetValueExW(key, wide(kTapePaneShownSetting).c_str(), 0, REG_DWORD,
                   reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

// A menu item's text with its keys after a tab, where the menu shows them at its right.
std::wstring itemText(const MenuItem& item) {
    std::string text = item.text;
    if (*item.keys != '\0')
        text += std::string("\t") + item.keys;
    return wide(text);
}

}  // namespace

// The pane's label and list, hidden until the pane is shown; then the pane as it was left.
void Win32Window::createTapePane() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    const std::wstring name = wide(kTapePaneName);
    // The label before the list names it for a screen reader, as for any list with a caption.
    tapeLabel_ = CreateWindowExW(0, L"STATIC", name.c_str(), WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0,
                                 0, 0, main_, nullptr, instance_, nullptr);
    tapeList_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, name.c_str(),
                                WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | LVS_REPORT |
                                    LVS_OWNERDATA | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS,
                                0, 0, 0, 0, main_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTapePaneId)),
                                instance_, nullptr);
    SendMessageW(tapeList_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT,
                 LVS_EX_FULLROWSELECT);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = 100;
    SendMessageW(tapeList_, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    if (auto* services = static_cast<IAccPropServices*>(accessibility_))
        services->SetHwndPropStr(tapeList_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 PROPID_ACC_NAME, name.c_str());
    tapePaneShown_ = paneShownSetting();  // shown by place()
}

// "M" over the display's left edge, in the display's colours; shown while the memory holds a
// number other than 0.
void Win32Window::createMemoryIndicator() {
    memoryMark_ = CreateWindowExW(
        0, L"STATIC", wide(kMemoryIndicator).c_str(),
        WS_CHILD | WS_CLIPSIBLINGS | SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX | SS_NOTIFY, 0, 0, 0, 0,
        main_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kMemoryIndicatorId)), instance_,
        nullptr);
    // Above the display, which then does not paint over it.
    SetWindowPos(memoryMark_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = main_;
    tool.uId = reinterpret_cast<UINT_PTR>(memoryMark_);
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The system menu's first item shows or hides the pane, like Ctrl+T.
void Win32Window::addSystemMenuItem() {
    HMENU system = GetSystemMenu(main_, FALSE);
    InsertMenuW(system, 0, MF_BYPOSITION | MF_STRING, kSystemMenuTapeId,
                itemText(windowMenu(tapePaneShown_).front()).c_str());
    InsertMenuW(system, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

void Win32Window::placeTapePane() {
    const int margin = px(120);
    const int left = px(kClientWidth);
    const int width = px(kTapePaneWidth) - margin;
    const int labelHeight = px(300);
    SendMessageW(tapeLabel_, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_), TRUE);
    SendMessageW(tapeList_, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_), TRUE);
    SetWindowPos(tapeLabel_, nullptr, left, margin, width, labelHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(tapeList_, nullptr, left, margin + labelHeight, width,
                 px(kClientHeight) - 2 * margin - labelHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT inside{};
    GetClientRect(tapeList_, &inside);
    const int scrollBar = GetSystemMetricsForDpi(SM_CXVSCROLL, dpi_);
    SendMessageW(tapeList_, LVM_SETCOLUMNWIDTH, 0,
                 MAKELPARAM(std::max<int>(inside.right - scrollBar, 0), 0));
}

void Win32Window::placeMemoryIndicator() {
    const ControlLayout& display = layoutEntry(Control::wyswietlacz);
    const int edge = GetSystemMetricsForDpi(SM_CXEDGE, dpi_);
    SendMessageW(memoryMark_, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_), TRUE);
    SetWindowPos(memoryMark_, nullptr, px(display.left) + edge + px(45), px(display.top) + edge,
                 px(240), px(display.height) - 2 * edge, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window as wide as its controls, or wider by the pane; the controls stay where they are.
void Win32Window::showTapePane(bool shown) {
    tapePaneShown_ = shown;
    if (!shown && GetFocus() == tapeList_)
        focusKeypad();
    RECT frame{0, 0, px(kClientWidth) + (shown ? px(kTapePaneWidth) : 0), px(kClientHeight)};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(main_, GWL_STYLE)), FALSE,
                             0, dpi_);
    SetWindowPos(main_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (shown)
        placeTapePane();
    for (HWND part : {tapeLabel_, tapeList_}) ShowWindow(part, shown ? SW_SHOWNA : SW_HIDE);
    if (shown && tapeRowsListed_ > 0)
        SendMessageW(tapeList_, LVM_ENSUREVISIBLE, tapeRowsListed_ - 1, FALSE);
    ModifyMenuW(GetSystemMenu(main_, FALSE), kSystemMenuTapeId, MF_BYCOMMAND | MF_STRING,
                kSystemMenuTapeId, itemText(windowMenu(shown).front()).c_str());
}

void Win32Window::toggleTapePane() {
    showTapePane(!tapePaneShown_);
    keepPaneShown(tapePaneShown_);
}

// Only the count: the list asks for the texts it shows. New rows come at the bottom and are
// scrolled into view; after the rows were emptied the list is drawn anew, nothing selected.
void Win32Window::showTapeRows(std::size_t count, bool appended) {
    SendMessageW(tapeList_, LVM_SETITEMCOUNT, count,
                 appended ? LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL : 0);
    tapeRowsListed_ = count;
    if (!appended) {
        LVITEMW none{};
        none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(tapeList_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(&none));
        InvalidateRect(tapeList_, nullptr, TRUE);
    }
    if (count > 0)
        SendMessageW(tapeList_, LVM_ENSUREVISIBLE, count - 1, FALSE);
}

// "M" while the memory holds a number other than 0; its description and tooltip name it.
void Win32Window::showMemory(const Screen& screen) {
    const std::optional<std::string> description = memoryIndicatorDescription(screen);
    memoryTip_ = description ? wide(*description) : std::wstring();
    if (auto* services = static_cast<IAccPropServices*>(accessibility_))
        services->SetHwndPropStr(memoryMark_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 PROPID_ACC_DESCRIPTION, memoryTip_.c_str());
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = main_;
    tool.uId = reinterpret_cast<UINT_PTR>(memoryMark_);
    tool.lpszText = memoryTip_.data();
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    ShowWindow(memoryMark_, description ? SW_SHOWNA : SW_HIDE);
}

// The list's questions and news: a row's text, a double click or Enter on a row.
LRESULT Win32Window::tapePaneNotice(const NMHDR& notice) {
    switch (notice.code) {
        case LVN_GETDISPINFOW: {
            LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&notice))->item;
            if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0)
                return 0;
            const auto row = static_cast<std::size_t>(item.iItem);
            const auto& rows = front_.tapeRows();  // each text made when asked for
            tapeRowText_ = item.iItem >= 0 && row < rows.size() ? wide(rows[row].text) : L"";
            lstrcpynW(item.pszText, tapeRowText_.c_str(), item.cchTextMax);
            return 0;
        }
        case NM_DBLCLK: {
            const auto& activated = reinterpret_cast<const NMITEMACTIVATE&>(notice);
            if (activated.iItem >= 0)
                front_.recallTapeRow(static_cast<std::size_t>(activated.iItem));
            return 0;
        }
        case NM_RETURN: {
            const auto row =
                SendMessageW(tapeList_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
            if (row >= 0)
                front_.recallTapeRow(static_cast<std::size_t>(row));
            return 0;
        }
        default:
            return 0;
    }
}

// The rows selected in the pane, ascending.
std::vector<std::size_t> Win32Window::selectedTapeRows() const {
    std::vector<std::size_t> rows;
    for (LRESULT row = -1; (row = SendMessageW(tapeList_, LVM_GETNEXTITEM, static_cast<WPARAM>(row),
                                               LVNI_SELECTED)) >= 0;)
        rows.push_back(static_cast<std::size_t>(row));
    return rows;
}

// Back to the key that had the focus before the pane, or to equals.
void Win32Window::focusKeypad() {
    HWND to = keypadFocus_;
    if (to == nullptr || !IsWindow(to) || !IsWindowVisible(to) || !IsWindowEnabled(to))
        to = control(Control::rownasie);
    SetFocus(to);
}

// Keys of the focused pane: Enter recalls the focused row, Ctrl+C copies the selected ones,
// Esc goes back to the keypad. Arrows and the rest of the list's keys reach it unchanged.
bool Win32Window::tapePaneKey(const MSG& message, const KeyStroke& stroke) {
    if (message.message != WM_KEYDOWN || stroke.alt)
        return false;
    if (message.wParam == VK_RETURN && !stroke.ctrl) {
        const auto row =
            SendMessageW(tapeList_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
        if (row >= 0)
            front_.recallTapeRow(static_cast<std::size_t>(row));
        return true;
    }
    if (message.wParam == VK_ESCAPE && !stroke.ctrl) {
        focusKeypad();
        return true;
    }
    if (message.wParam == 'C' && stroke.ctrl && !stroke.shift) {
        front_.copyTapeRows(selectedTapeRows());
        return true;
    }
    return false;
}

// A popup menu of `items`, each sending its id; a command not enabled now is greyed.
HMENU Win32Window::makeMenu(std::span<const MenuItem> items, int firstId, const Screen& screen) {
    HMENU menu = CreatePopupMenu();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        if (*item.text == '\0') {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const bool enabled = !item.command || screen.isEnabled(*item.command);
        AppendMenuW(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED),
                    static_cast<UINT_PTR>(firstId + static_cast<int>(i)), itemText(item).c_str());
    }
    return menu;
}

HMENU Win32Window::makeContextMenu(HWND clicked) const {
    if (clicked == tapeList_ && tapeList_ != nullptr)
        return makeMenu(tapePaneMenu(), kTapePaneMenuFirstId, front_.screen());
    return makeMenu(windowMenu(tapePaneShown_), kWindowMenuFirstId, front_.screen());
}

// At the pointer, or from the keyboard (Shift+F10, the menu key) below the focused control's
// top left corner; the chosen item comes back as WM_COMMAND.
void Win32Window::openContextMenu(HWND clicked, LPARAM at) {
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (at == -1) {
        RECT rect{};
        HWND focus = GetFocus();
        GetWindowRect(focus != nullptr && IsChild(main_, focus) ? focus : main_, &rect);
        point = {rect.left + px(120), rect.top + px(120)};
    }
    HMENU menu = makeContextMenu(clicked);
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, point.x, point.y, 0, main_, nullptr);
    DestroyMenu(menu);
}

// A menu item chosen: its command run, or the window's action done. False for no item of ours.
bool Win32Window::runMenuItem(int id) {
    std::span<const MenuItem> items;
    int first = 0;
    if (id >= kTapePaneMenuFirstId &&
        id < kTapePaneMenuFirstId + static_cast<int>(tapePaneMenu().size())) {
        items = tapePaneMenu();
        first = kTapePaneMenuFirstId;
    } else if (id >= kWindowMenuFirstId &&
               id < kWindowMenuFirstId + static_cast<int>(windowMenu(tapePaneShown_).size())) {
        items = windowMenu(tapePaneShown_);
        first = kWindowMenuFirstId;
    } else {
        return false;
    }
    front_.choose(items[static_cast<std::size_t>(id - first)], selectedTapeRows());
    return true;
}

}  // namespace rachomat
