#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "system/windows_text.h"
#include "win32/win32_window.h"

// The tape on screen ("Taśma"): a virtual list view to the right of the keypad, a table of the
// front end's columns (frontend/tape_lines.h) whose lines a screen reader knows by their
// sentences, which asks the window for a cell's text only when it draws or is read, so that a
// click costs the same with a hundred thousand rows; a row's note written in an edit box over
// its cell; its edge dragged wider; the window's and the pane's context menus and the system
// menu's items; the settings kept in the registry; the memory's "M" and the settings of results
// in the display.
namespace rachomat {
namespace {

std::wstring settingsKey() {
    return L"Software\\" + wide(kSettingsOrganization) + L"\\" + wide(kSettingsApplication);
}

// A kept word ("2", "up"), or "" where none was kept.
std::string keptWord(const char* name) {
    wchar_t value[16] = L"";
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, settingsKey().c_str(), wide(name).c_str(), RRF_RT_REG_SZ,
                     nullptr, value, &size) != ERROR_SUCCESS)
        return {};
    return narrow(value);
}

void keepWord(HKEY key, const char* name, const char* word) {
    const std::wstring value = wide(word);
    RegSetValueExW(key, wide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

// A kept switch, or `otherwise` where none was kept.
bool keptSwitch(const char* name, bool otherwise) {
    DWORD on = 0;
    DWORD size = sizeof on;
    if (RegGetValueW(HKEY_CURRENT_USER, settingsKey().c_str(), wide(name).c_str(), RRF_RT_REG_DWORD,
                     nullptr, &on, &size) != ERROR_SUCCESS)
        return otherwise;
    return on != 0;
}

void keepSwitch(HKEY key, const char* name, bool on) {
    const DWORD value = on ? 1 : 0;
    RegSetValueExW(key, wide(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                   sizeof value);
}

// Twips for a length in pixels at a DPI: the unit the pane's width is kept in.
int twipsOf(int pixels, UINT dpi) {
    return static_cast<int>(std::lround(pixels * 96.0 * kTwipsPerPixel / static_cast<double>(dpi)));
}

// The list's column of each of the front end's columns: after the line's sentence, in their
// order.
int columnIndex(TapeColumn column) {
    for (std::size_t i = 0; i < kTapeColumns.size(); ++i) {
        if (kTapeColumns[i].column == column)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// A corrected amount's cell without its mark: the amount as it is now, to start the editing from.
std::wstring unmarked(const std::string& cell) {
    const std::string mark = std::string(kCorrectedMark) + " ";
    return wide(cell.starts_with(mark) ? cell.substr(mark.size()) : cell);
}

const char* headerOf(TapeColumn column) {
    return kTapeColumns[static_cast<std::size_t>(columnIndex(column) - 1)].header;
}

// What a screen reader hears of a line's cell made current: the column's header and the cell's
// text ("Kwota: 19,99"); a corrected amount without the mark, with what it was ("Kwota: 19,99,
// było 9,99"); an empty cell by its header alone.
std::string heardCell(const Frontend& front, std::size_t line, TapeColumn column) {
    std::string said = headerOf(column);
    if (line >= front.tapeLines().size())
        return said;
    const std::string cell = narrow(unmarked(front.tapeCell(line, column)));
    if (!cell.empty())
        said += ": " + cell;
    const auto row = front.tapeLines().rowAt(line);
    if (column == TapeColumn::Amount && row) {
        const std::string was = wasText(front.tapeRows()[*row], screenFormats(front.screen()));
        if (!was.empty())
            said += ", " + was;
    }
    return said;
}

}  // namespace

// What the last run kept; a value that is none of the choices is left at its default.
KeptSettings Win32Window::keptSettings() {
    KeptSettings kept;
    kept.tapePaneShown = keptSwitch(kTapePaneShownSetting, false);
    kept.rememberSession = keptSwitch(kRememberSessionSetting, true);
    DWORD width = 0;
    DWORD size = sizeof width;
    if (RegGetValueW(HKEY_CURRENT_USER, settingsKey().c_str(), wide(kTapePaneWidthSetting).c_str(),
                     RRF_RT_REG_DWORD, nullptr, &width, &size) == ERROR_SUCCESS)
        kept.tapePaneWidth = static_cast<int>(std::min<DWORD>(width, kTapePaneMostWidth));
    kept.places = decimalPlacesByWord(keptWord(kDecimalPlacesSetting)).value_or(kept.places);
    kept.rounding = roundingByWord(keptWord(kRoundingSetting)).value_or(kept.rounding);
    kept.vatRate = vatRateByWord(keptWord(kVatRateSetting)).value_or(kept.vatRate);
    kept.logic = logicByWord(keptWord(kLogicSetting)).value_or(kept.logic);
    return kept;
}

void Win32Window::keep(const KeptSettings& kept) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, settingsKey().c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    keepSwitch(key, kTapePaneShownSetting, kept.tapePaneShown);
    keepSwitch(key, kRememberSessionSetting, kept.rememberSession);
    const auto width = static_cast<DWORD>(kept.tapePaneWidth);
    RegSetValueExW(key, wide(kTapePaneWidthSetting).c_str(), 0, REG_DWORD,
                   reinterpret_cast<const BYTE*>(&width), sizeof width);
    keepWord(key, kDecimalPlacesSetting, wordOf(kept.places));
    keepWord(key, kRoundingSetting, wordOf(kept.rounding));
    keepWord(key, kVatRateSetting, wordOf(kept.vatRate));
    keepWord(key, kLogicSetting, wordOf(kept.logic));
    RegCloseKey(key);
}

// The pane's label and list, hidden until the pane is shown; then the pane as it was left.
void Win32Window::createTapePane() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    const std::wstring name = wide(kTapePaneName);
    // The label before the list names it for a screen reader, as for any list with a caption.
    tapeLabel_ = CreateWindowExW(0, L"STATIC", name.c_str(), WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0,
                                 0, 0, main_, nullptr, instance_, nullptr);
    // The kept day's title, between the label and the list, shown while a day is open.
    tapeTitle_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0,
                                 main_, nullptr, instance_, nullptr);
    // Its header's buttons do nothing: the rows stay in the order they were made.
    tapeList_ = CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_LISTVIEWW, name.c_str(),
        WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA |
            LVS_NOSORTHEADER | LVS_SHOWSELALWAYS,
        0, 0, 0, 0, main_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTapePaneId)), instance_,
        nullptr);
    // A line's time in a tip over it (LVN_GETINFOTIP).
    SendMessageW(tapeList_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP,
                 LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    // The first column, never shown (no width, kept so: tapeHeaderProcedure), holds what a screen
    // reader says of the line: a list view's item is named by its first column's text. The
    // front end's columns follow; their widths come with the face (placeTapeColumns).
    LVCOLUMNW sentence{};
    sentence.mask = LVCF_WIDTH;
    SendMessageW(tapeList_, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&sentence));
    SetWindowSubclass(ListView_GetHeader(tapeList_), tapeHeaderProcedure, 0,
                      reinterpret_cast<DWORD_PTR>(this));
    for (std::size_t i = 0; i < kTapeColumns.size(); ++i) {
        std::wstring header = wide(kTapeColumns[i].header);
        LVCOLUMNW column{};
        column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
        column.fmt = kTapeColumns[i].rightAligned ? LVCFMT_RIGHT : LVCFMT_LEFT;
        column.pszText = header.data();
        SendMessageW(tapeList_, LVM_INSERTCOLUMNW, i + 1, reinterpret_cast<LPARAM>(&column));
    }
    if (auto* services = static_cast<IAccPropServices*>(accessibility_))
        services->SetHwndPropStr(tapeList_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 PROPID_ACC_NAME, name.c_str());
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
    addIndicatorTip(memoryMark_);
}

// A tooltip over an indicator, empty until it is described (SS_NOTIFY lets the mouse reach it).
void Win32Window::addIndicatorTip(HWND mark) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = main_;
    tool.uId = reinterpret_cast<UINT_PTR>(mark);
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// An indicator shown while it has a description, which is what a screen reader reads of it and
// what its tooltip shows; hidden without one. `tip` keeps the text the tooltip points at.
void Win32Window::describeIndicator(HWND mark, std::wstring& tip,
                                    const std::optional<std::string>& description) {
    tip = description ? wide(*description) : std::wstring();
    if (auto* services = static_cast<IAccPropServices*>(accessibility_))
        services->SetHwndPropStr(mark, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 PROPID_ACC_DESCRIPTION, tip.c_str());
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = main_;
    tool.uId = reinterpret_cast<UINT_PTR>(mark);
    tool.lpszText = tip.data();
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    ShowWindow(mark, description ? SW_SHOWNA : SW_HIDE);
}

// "GT" beside the "M", in the display's colours; shown while anything was added to the grand
// total since it was cleared. Its description and tooltip name the total and the count.
void Win32Window::createGrandTotalIndicator() {
    grandTotalMark_ = CreateWindowExW(
        0, L"STATIC", wide(kGrandTotalIndicator).c_str(),
        WS_CHILD | WS_CLIPSIBLINGS | SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX | SS_NOTIFY, 0, 0, 0, 0,
        main_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kGrandTotalIndicatorId)), instance_,
        nullptr);
    SetWindowPos(grandTotalMark_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    addIndicatorTip(grandTotalMark_);
}

void Win32Window::placeGrandTotalIndicator() {
    const ControlLayout& display = layoutEntry(Control::wyswietlacz);
    const int edge = GetSystemMetricsForDpi(SM_CXEDGE, dpi_);
    SendMessageW(grandTotalMark_, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_), TRUE);
    SetWindowPos(grandTotalMark_, nullptr, px(display.left) + edge + px(45) + px(240),
                 px(display.top) + edge, px(360), px(display.height) - 2 * edge,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::showGrandTotal(const Screen& screen) {
    describeIndicator(grandTotalMark_, grandTotalTip_, grandTotalIndicatorDescription(screen));
}

// The settings of results over the display's right edge, in the display's colours; shown while
// the places are not F. The display keeps its number clear of them.
void Win32Window::createSettingsIndicator() {
    settingsMark_ = CreateWindowExW(
        0, L"STATIC", L"", WS_CHILD | WS_CLIPSIBLINGS | SS_RIGHT | SS_CENTERIMAGE | SS_NOPREFIX, 0,
        0, 0, 0, main_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSettingsIndicatorId)),
        instance_, nullptr);
    SetWindowPos(settingsMark_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// As wide as its text, never narrower than kSettingsIndicatorWidth.
int Win32Window::settingsIndicatorWidth() const {
    const int least = px(kSettingsIndicatorWidth);
    const int length = GetWindowTextLengthW(settingsMark_);
    if (length == 0)
        return least;
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(settingsMark_, text.data(), length + 1);
    HDC dc = GetDC(settingsMark_);
    const HGDIOBJ before = SelectObject(dc, windowFont_);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), length, &extent);
    SelectObject(dc, before);
    ReleaseDC(settingsMark_, dc);
    return std::max(least, static_cast<int>(extent.cx) + px(30));
}

void Win32Window::placeSettingsIndicator() {
    const ControlLayout& display = layoutEntry(Control::wyswietlacz);
    const int edge = GetSystemMetricsForDpi(SM_CXEDGE, dpi_);
    const int width = settingsIndicatorWidth();
    SendMessageW(settingsMark_, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_), TRUE);
    SetWindowPos(settingsMark_, nullptr, px(display.left + display.width) - edge - px(45) - width,
                 px(display.top) + edge, width, px(display.height) - 2 * edge,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::showSettings(const Screen& screen) {
    const auto indicator = rachomat::settingsIndicator(screen);
    SetWindowTextW(settingsMark_, indicator ? wide(indicator->text).c_str() : L"");
    if (auto* services = static_cast<IAccPropServices*>(accessibility_)) {
        services->SetHwndPropStr(settingsMark_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 PROPID_ACC_DESCRIPTION,
                                 indicator ? wide(indicator->description).c_str() : L"");
    }
    placeSettingsIndicator();
    const int margin = indicator ? settingsIndicatorWidth() + px(45) : 0;
    SendMessageW(control(Control::wyswietlacz), EM_SETMARGINS, EC_RIGHTMARGIN,
                 MAKELPARAM(0, margin));
    ShowWindow(settingsMark_, indicator ? SW_SHOWNA : SW_HIDE);
}

// The front end's items for the system menu, above the system's own, made anew: their texts and
// states change with the calculator.
void Win32Window::showSystemMenuItems() {
    HMENU system = GetSystemMenu(main_, FALSE);
    for (; systemMenuItems_ > 0; --systemMenuItems_) DeleteMenu(system, 0, MF_BYPOSITION);
    systemMenuItems_ = addItems(system, 0, front_.menu(kSystemMenu), true);
    InsertMenuW(system, static_cast<UINT>(systemMenuItems_++), MF_BYPOSITION | MF_SEPARATOR, 0,
                nullptr);
}

// The label at the top, the kept day's title under it while it shows, and the list in the rest of
// the window's height.
void Win32Window::placeTapePane() {
    const int margin = px(120);
    const int left = px(kClientWidth);
    const int width = tapePaneWidth_ - margin;
    const int labelHeight = px(300);
    for (HWND part : {tapeLabel_, tapeTitle_, tapeList_})
        SendMessageW(part, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_), TRUE);
    const int titleHeight = tapePaneTitleHeight(width);
    SetWindowPos(tapeLabel_, nullptr, left, margin, width, labelHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(tapeTitle_, nullptr, left, margin + labelHeight, width, titleHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    const int top = margin + labelHeight + titleHeight;
    SetWindowPos(tapeList_, nullptr, left, top, width, px(kClientHeight) - margin - top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    placeTapeColumns();
}

// The title's lines at `width`, broken between words as the static control breaks them, with a
// little room below; 0 while there is no title.
int Win32Window::tapePaneTitleHeight(int width) const {
    const int length = GetWindowTextLengthW(tapeTitle_);
    if (length == 0 || width <= 0)
        return 0;
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(tapeTitle_, text.data(), length + 1)));
    HDC dc = GetDC(tapeTitle_);
    const HGDIOBJ before = SelectObject(dc, windowFont_);
    RECT room{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &room,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, before);
    ReleaseDC(tapeTitle_, dc);
    return static_cast<int>(room.bottom - room.top) + px(60);
}

// While a kept day is open its title shows above the list, which moves down for it, and names
// the list for a screen reader in place of "Taśma".
void Win32Window::showTapePaneTitle(const Screen& screen) {
    const std::wstring title = wide(rachomat::tapePaneTitle(screen));
    const std::wstring name = title.empty() ? wide(kTapePaneName) : title;
    SetWindowTextW(tapeTitle_, title.c_str());
    SetWindowTextW(tapeList_, name.c_str());
    if (auto* services = static_cast<IAccPropServices*>(accessibility_))
        services->SetHwndPropStr(tapeList_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 PROPID_ACC_NAME, name.c_str());
    ShowWindow(tapeTitle_, !title.empty() && tapePaneShown() ? SW_SHOWNA : SW_HIDE);
    if (tapePaneWidth_ > 0)
        placeTapePane();
}

// Each column as wide as its characters in the list's face at this DPI, with the room the list
// leaves at either side of a cell's text; the note's takes all that is left of the list's width
// beside a vertical scroll bar, so that no line is wider than the list. The pane is never
// narrower than at first, where its columns were made to fit.
void Win32Window::placeTapeColumns() {
    // The face's average character as the cells' characters are, digits and small letters,
    // measured: what a face declares (tmAveCharWidth) differs between faces of the same widths.
    static constexpr wchar_t kAverageText[] = L"0123456789abcdefghijklmnopqrstuvwxyz";
    HDC dc = GetDC(tapeList_);
    const HGDIOBJ before = SelectObject(dc, windowFont_);
    SIZE extent{};
    GetTextExtentPoint32W(dc, kAverageText, std::size(kAverageText) - 1, &extent);
    SelectObject(dc, before);
    ReleaseDC(tapeList_, dc);
    const double average = extent.cx / static_cast<double>(std::size(kAverageText) - 1);
    RECT inside{};
    GetClientRect(tapeList_, &inside);
    const int room = inside.right - GetSystemMetricsForDpi(SM_CXVSCROLL, dpi_);
    int others = 0;
    for (const TapeColumnLook& look : kTapeColumns) {
        if (look.column != TapeColumn::Note)
            others += columnWidth(look.characters, average);
    }
    for (std::size_t i = 0; i < kTapeColumns.size(); ++i) {
        const int width = kTapeColumns[i].column == TapeColumn::Note
                              ? std::max(room - others, columnWidth(1, average))
                              : columnWidth(kTapeColumns[i].characters, average);
        SendMessageW(tapeList_, LVM_SETCOLUMNWIDTH, i + 1, MAKELPARAM(width, 0));
    }
    SendMessageW(tapeList_, LVM_SETCOLUMNWIDTH, 0, 0);
}

int Win32Window::columnWidth(int characters, double average) const {
    return static_cast<int>(std::lround(characters * average)) + 2 * tapeCellPadding();
}

// The header's divider of the sentences' column is no divider: no press, double click or
// cursor of a person's widens that column.
LRESULT CALLBACK Win32Window::tapeHeaderProcedure(HWND header, UINT message, WPARAM w, LPARAM l,
                                                  UINT_PTR /*id*/, DWORD_PTR /*self*/) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_SETCURSOR: {
            HDHITTESTINFO hit{};
            if (message == WM_SETCURSOR) {
                GetCursorPos(&hit.pt);
                ScreenToClient(header, &hit.pt);
            } else {
                hit.pt = {GET_X_LPARAM(l), GET_Y_LPARAM(l)};
            }
            SendMessageW(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
            if (hit.iItem != 0 || (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) == 0)
                break;
            if (message == WM_SETCURSOR)
                SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
            return message == WM_SETCURSOR ? TRUE : 0;
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(header, tapeHeaderProcedure, 0);
            break;
        default:
            break;
    }
    return DefSubclassProc(header, message, w, l);
}

void Win32Window::placeMemoryIndicator() {
    const ControlLayout& display = layoutEntry(Control::wyswietlacz);
    const int edge = GetSystemMetricsForDpi(SM_CXEDGE, dpi_);
    SendMessageW(memoryMark_, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_), TRUE);
    SetWindowPos(memoryMark_, nullptr, px(display.left) + edge + px(45), px(display.top) + edge,
                 px(240), px(display.height) - 2 * edge, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window as wide as its controls, or wider by the pane at the width it was dragged to (within
// the screen); the controls stay where they are.
void Win32Window::sizeForTapePane(bool shown) {
    // A drag under way is given up (the pane hidden by its key while its edge is held).
    if (tapePaneDrag_) {
        tapePaneDrag_.reset();
        ReleaseCapture();
    }
    if (shown)
        widenTapePane(std::min(px(front_.tapePaneWidth()), tapePaneMostWidth()));
    else
        widenTapePane(0);
    for (HWND part : {tapeLabel_, tapeList_}) ShowWindow(part, shown ? SW_SHOWNA : SW_HIDE);
    ShowWindow(tapeTitle_, shown && GetWindowTextLengthW(tapeTitle_) > 0 ? SW_SHOWNA : SW_HIDE);
    if (shown && tapeRowsListed_ > 0)
        SendMessageW(tapeList_, LVM_ENSUREVISIBLE, tapeRowsListed_ - 1, FALSE);
}

// The window as wide as its controls and `width` more, the pane placed in that room; 0 for the
// window without the pane, which keeps its width for the next time.
void Win32Window::widenTapePane(int width) {
    RECT frame{0, 0, px(kClientWidth) + width, px(kClientHeight)};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(main_, GWL_STYLE)), FALSE,
                             0, dpi_);
    SetWindowPos(main_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (width > 0) {
        tapePaneWidth_ = width;
        placeTapePane();
    }
}

// The window's frame within its monitor's work area; never narrower than the default, though,
// even on a screen too narrow for that.
int Win32Window::tapePaneMostWidth() const {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(main_, MONITOR_DEFAULTTONEAREST), &monitor))
        return px(kTapePaneWidth);
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(main_, GWL_STYLE)), FALSE,
                             0, dpi_);
    const int room = static_cast<int>(monitor.rcWork.right - monitor.rcWork.left) -
                     static_cast<int>(frame.right - frame.left) - px(kClientWidth);
    return std::max(px(kTapePaneWidth), room);
}

// The strip between the pane's list and the window's right edge, while the pane shows.
bool Win32Window::onTapePaneEdge(int x) const {
    const int right = px(kClientWidth) + tapePaneWidth_;
    return tapePaneShown() && x >= right - px(120) && x < right;
}

// Pressed on the pane's edge, the pointer drags it (and the window) between the pane's default
// width and the screen's; let go, or the drag cut short, the width is the front end's to keep.
std::optional<LRESULT> Win32Window::tapePaneEdgeMessage(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_SETCURSOR: {
            POINT at{};
            if (reinterpret_cast<HWND>(w) != main_ || LOWORD(l) != HTCLIENT || !GetCursorPos(&at) ||
                !ScreenToClient(main_, &at) || !onTapePaneEdge(at.x))
                return std::nullopt;
            SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_SIZEWE)));
            return TRUE;
        }
        case WM_LBUTTONDOWN:
            if (!onTapePaneEdge(GET_X_LPARAM(l)))
                return std::nullopt;
            tapePaneDrag_ = TapePaneDrag{GET_X_LPARAM(l), tapePaneWidth_};
            SetCapture(main_);
            return 0;
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            if (!tapePaneDrag_)
                return std::nullopt;
            const int width =
                std::clamp(tapePaneDrag_->width + GET_X_LPARAM(l) - tapePaneDrag_->from,
                           px(kTapePaneWidth), tapePaneMostWidth());
            if (width != tapePaneWidth_)
                widenTapePane(width);
            if (message == WM_LBUTTONUP) {
                tapePaneDrag_.reset();
                ReleaseCapture();
                front_.resizeTapePane(twipsOf(width, dpi_));
            }
            return 0;
        }
        case WM_CAPTURECHANGED:
            if (!tapePaneDrag_)
                return std::nullopt;
            tapePaneDrag_.reset();
            front_.resizeTapePane(twipsOf(tapePaneWidth_, dpi_));
            return 0;
        default:
            return std::nullopt;
    }
}

void Win32Window::showTapePane(bool shown) {
    sizeForTapePane(shown);
    showSystemMenuItems();
}

// Only the count: the list asks for the texts it shows. New lines come at the bottom and are
// scrolled into view; after the rows were emptied or replaced the list is drawn anew, nothing
// selected, and a note or an amount being written is dropped with the row it was for. The same
// tape computed again (a correction, a deletion, an insertion, undone or done again) keeps its
// current line where it still is, selected if it was, and the list stays where it was scrolled.
void Win32Window::showTapeRows(std::size_t count, bool appended, bool keepCurrent) {
    if (!appended && cellEditor_ != nullptr)
        endTapeCell(false, true);
    const auto current = keepCurrent ? currentTapeLine() : std::nullopt;
    const bool currentSelected =
        current && SendMessageW(tapeList_, LVM_GETITEMSTATE, *current, LVIS_SELECTED) != 0;
    SendMessageW(tapeList_, LVM_SETITEMCOUNT, count,
                 appended || current ? LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL : 0);
    tapeRowsListed_ = count;
    tapeRowsGeneration_ = front_.tapeRows().generation();
    if (!appended) {
        LVITEMW none{};
        none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(tapeList_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(&none));
        InvalidateRect(tapeList_, nullptr, TRUE);
    }
    if (current && count > 0) {
        const std::size_t line = std::min(*current, count - 1);
        LVITEMW kept{};
        kept.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        kept.state = LVIS_FOCUSED | (currentSelected ? LVIS_SELECTED : 0);
        SendMessageW(tapeList_, LVM_SETITEMSTATE, line, reinterpret_cast<LPARAM>(&kept));
        SendMessageW(tapeList_, LVM_SETSELECTIONMARK, 0, static_cast<LPARAM>(line));
        SendMessageW(tapeList_, LVM_ENSUREVISIBLE, line, FALSE);
        return;
    }
    if (count > 0)
        SendMessageW(tapeList_, LVM_ENSUREVISIBLE, count - 1, FALSE);
}

// "M" while the memory holds a number other than 0; its description and tooltip name it.
void Win32Window::showMemory(const Screen& screen) {
    describeIndicator(memoryMark_, memoryTip_, memoryIndicatorDescription(screen));
}

// The list's questions and news: a cell's text and a line's tip, a double click on a line, the
// focus come to it.
LRESULT Win32Window::tapePaneNotice(const NMHDR& notice) {
    switch (notice.code) {
        case LVN_GETINFOTIPW: {
            auto& tip = *reinterpret_cast<NMLVGETINFOTIPW*>(const_cast<NMHDR*>(&notice));
            const auto line = static_cast<std::size_t>(tip.iItem);
            if (tip.pszText == nullptr || tip.cchTextMax <= 0 || tip.iItem < 0 ||
                line >= front_.tapeLines().size())
                return 0;
            lstrcpynW(tip.pszText, wide(front_.tapeLineTip(line)).c_str(), tip.cchTextMax);
            return 0;
        }
        case LVN_GETDISPINFOW: {
            LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&notice))->item;
            if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0)
                return 0;
            // Each text made when asked for: the line's sentence, or a cell of it.
            const auto line = static_cast<std::size_t>(item.iItem);
            const auto column = static_cast<std::size_t>(item.iSubItem);
            tapeCellText_.clear();
            if (item.iItem >= 0 && line < front_.tapeLines().size() && item.iSubItem >= 0) {
                if (column == 0)
                    tapeCellText_ = wide(front_.tapeLineHeard(line));
                else if (column <= kTapeColumns.size())
                    tapeCellText_ = wide(front_.tapeCell(line, kTapeColumns[column - 1].column));
            }
            lstrcpynW(item.pszText, tapeCellText_.c_str(), item.cchTextMax);
            return 0;
        }
        case NM_CUSTOMDRAW:
            return drawTapeCell(notice);
        case NM_CLICK:
        case NM_RCLICK:
        case NM_DBLCLK: {
            // The cell clicked is current; a double click on a row's note writes the note, and
            // anywhere else on a line recalls its row.
            const auto& activated = reinterpret_cast<const NMITEMACTIVATE&>(notice);
            LVHITTESTINFO hit{};
            hit.pt = activated.ptAction;
            if (SendMessageW(tapeList_, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)) <
                    0 ||
                hit.iItem < 0)
                return 0;
            if (hit.iSubItem >= 1 &&
                static_cast<std::size_t>(hit.iSubItem) <= kTapeColumns.size()) {
                tapeColumn_ = kTapeColumns[static_cast<std::size_t>(hit.iSubItem) - 1].column;
                redrawCurrentTapeLine();
            }
            if (notice.code != NM_DBLCLK)
                return 0;
            // A kept day's notes cannot be written: there the note's cell recalls as any other.
            const auto line = static_cast<std::size_t>(hit.iItem);
            if (hit.iSubItem == columnIndex(TapeColumn::Note) && front_.tapeLines().rowAt(line) &&
                front_.screen().isEnabled(Command::NoteTapeRow))
                editTapeNote(line);
            else
                front_.recallTapeLine(line);
            return 0;
        }
        case NM_SETFOCUS:
            front_.tapePaneFocused();
            redrawCurrentTapeLine();
            return 0;
        case NM_KILLFOCUS:
            redrawCurrentTapeLine();
            return 0;
        default:
            return 0;
    }
}

// While the list has the focus, its current cell is framed inside its line, in the colour of the
// line's text, so that a person sees which cell F2 edits.
LRESULT Win32Window::drawTapeCell(const NMHDR& notice) {
    auto& draw = *reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(&notice));
    switch (draw.nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT:
            return CDRF_NOTIFYPOSTPAINT;
        case CDDS_ITEMPOSTPAINT: {
            const auto line = static_cast<std::size_t>(draw.nmcd.dwItemSpec);
            if (GetFocus() != tapeList_ || currentTapeLine() != line)
                return CDRF_DODEFAULT;
            RECT cell{};
            cell.top = columnIndex(tapeColumn_);
            cell.left = LVIR_BOUNDS;
            if (!SendMessageW(tapeList_, LVM_GETSUBITEMRECT, line, reinterpret_cast<LPARAM>(&cell)))
                return CDRF_DODEFAULT;
            const bool selected =
                SendMessageW(tapeList_, LVM_GETITEMSTATE, line, LVIS_SELECTED) != 0;
            HBRUSH pen = GetSysColorBrush(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
            const int thickness = std::max(1, px(15));
            InflateRect(&cell, -1, -1);
            for (int i = 0; i < thickness; ++i) {
                FrameRect(draw.nmcd.hdc, &cell, pen);
                InflateRect(&cell, -1, -1);
            }
            return CDRF_DODEFAULT;
        }
        default:
            return CDRF_DODEFAULT;
    }
}

void Win32Window::redrawCurrentTapeLine() {
    if (const auto line = currentTapeLine())
        SendMessageW(tapeList_, LVM_REDRAWITEMS, *line, static_cast<LPARAM>(*line));
}

// Left and Right in the pane: the current cell moves along its line, and a screen reader hears
// its column and its text. Past the first or the last column it stays, and is heard again.
void Win32Window::moveTapeColumn(int by) {
    const int at =
        std::clamp(columnIndex(tapeColumn_) + by, 1, static_cast<int>(kTapeColumns.size()));
    tapeColumn_ = kTapeColumns[static_cast<std::size_t>(at - 1)].column;
    redrawCurrentTapeLine();
    const auto line = currentTapeLine();
    announce(line ? heardCell(front_, *line, tapeColumn_) : headerOf(tapeColumn_));
}

// The lines selected in the pane, ascending.
std::vector<std::size_t> Win32Window::selectedTapeLines() const {
    std::vector<std::size_t> lines;
    for (LRESULT line = -1; (line = SendMessageW(tapeList_, LVM_GETNEXTITEM,
                                                 static_cast<WPARAM>(line), LVNI_SELECTED)) >= 0;)
        lines.push_back(static_cast<std::size_t>(line));
    return lines;
}

std::optional<std::size_t> Win32Window::currentTapeLine() const {
    const auto line =
        SendMessageW(tapeList_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
    if (line < 0)
        return std::nullopt;
    return static_cast<std::size_t>(line);
}

// Current, not selected: the selection stays the person's.
void Win32Window::setCurrentTapeLine(std::size_t line) {
    LVITEMW current{};
    current.stateMask = current.state = LVIS_FOCUSED;
    SendMessageW(tapeList_, LVM_SETITEMSTATE, line, reinterpret_cast<LPARAM>(&current));
    SendMessageW(tapeList_, LVM_ENSUREVISIBLE, line, FALSE);
}

// An edit box over the line's "Opis" cell, holding its note, all of it selected. A date line has
// no note, and no note is written while the engine takes none (a kept day shown, read-only).
void Win32Window::editTapeNote(std::size_t line) {
    endTapeCell(editedColumn_ == TapeColumn::Note, false);
    if (!tapePaneShown() || line >= tapeRowsListed_ || !front_.tapeLines().rowAt(line) ||
        !front_.screen().isEnabled(Command::NoteTapeRow))
        return;
    editTapeCell(line, TapeColumn::Note, wide(front_.tapeCell(line, TapeColumn::Note)),
                 static_cast<int>(kNoteLength));
}

// An edit box over the line's "Kwota" cell, holding its amount as the cell shows it without the
// mark of an earlier correction, all of it selected; the front end has found it correctable.
void Win32Window::editTapeAmount(std::size_t line) {
    endTapeCell(editedColumn_ == TapeColumn::Note, false);
    if (!tapePaneShown() || line >= tapeRowsListed_ || !front_.tapeLines().rowAt(line))
        return;
    editTapeCell(line, TapeColumn::Amount, unmarked(front_.tapeCell(line, TapeColumn::Amount)),
                 kTypedAmountLength);
}

void Win32Window::editTapeCell(std::size_t line, TapeColumn column, const std::wstring& text,
                               int limit) {
    setCurrentTapeLine(line);
    tapeColumn_ = column;
    RECT cell{};
    cell.top = columnIndex(column);
    cell.left = LVIR_BOUNDS;
    if (!SendMessageW(tapeList_, LVM_GETSUBITEMRECT, line, reinterpret_cast<LPARAM>(&cell)))
        return;
    RECT inside{};
    GetClientRect(tapeList_, &inside);
    cell.right = std::min(cell.right, inside.right);
    const bool right = kTapeColumns[static_cast<std::size_t>(columnIndex(column) - 1)].rightAligned;
    editedLine_ = line;
    editedColumn_ = column;
    cellEditor_ = CreateWindowExW(
        0, L"EDIT", text.c_str(),
        WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | (right ? ES_RIGHT : ES_LEFT),
        cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, tapeList_, nullptr,
        instance_, nullptr);
    SendMessageW(cellEditor_, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont_), FALSE);
    SendMessageW(cellEditor_, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
    SendMessageW(cellEditor_, EM_SETSEL, 0, -1);
    if (auto* services = static_cast<IAccPropServices*>(accessibility_)) {
        const std::wstring name = wide(headerOf(column));
        services->SetHwndPropStr(cellEditor_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 PROPID_ACC_NAME, name.c_str());
    }
    SetWindowSubclass(cellEditor_, cellEditorProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
    SetFocus(cellEditor_);
}

// An amount is handed over once its box is gone and the focus is back in the list: the
// correction may show a box of its own, and draws the rows anew.
void Win32Window::endTapeCell(bool keep, bool back) {
    HWND editor = cellEditor_;
    if (editor == nullptr)
        return;
    // First of all, so that the focus leaving the box as it goes ends nothing again.
    cellEditor_ = nullptr;
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(editor)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(editor, text.data(), int(text.size()))));
    const bool note = editedColumn_ == TapeColumn::Note;
    if (keep && note)
        front_.noteTapeLine(editedLine_, narrow(text));
    if (back)
        SetFocus(tapeList_);
    DestroyWindow(editor);
    if (keep && !note)
        front_.correctTapeLine(editedLine_, narrow(text));
}

// The cell's edit box takes Enter and Esc itself, which keep and drop what was typed; the focus
// leaving it keeps a note and drops an amount (a correction is made by Enter alone). The wheel
// does not scroll the list from under it.
LRESULT CALLBACK Win32Window::cellEditorProcedure(HWND editor, UINT message, WPARAM w, LPARAM l,
                                                  UINT_PTR /*id*/, DWORD_PTR self) {
    auto& window = *reinterpret_cast<Win32Window*>(self);
    switch (message) {
        case WM_GETDLGCODE: {
            // Enter and Esc, which a dialog's keys would take; Tab still moves the focus on.
            const auto* key = reinterpret_cast<const MSG*>(l);
            const LRESULT code = DefSubclassProc(editor, message, w, l);
            if (key != nullptr && key->message == WM_KEYDOWN &&
                (key->wParam == VK_RETURN || key->wParam == VK_ESCAPE))
                return code | DLGC_WANTALLKEYS;
            return code;
        }
        case WM_KEYDOWN:
            if (w == VK_RETURN || w == VK_ESCAPE) {
                window.endTapeCell(w == VK_RETURN, true);
                return 0;
            }
            break;
        case WM_CHAR:
            if (w == L'\r' || w == L'\x1b')  // taken as keys: no beep
                return 0;
            break;
        case WM_MOUSEWHEEL:
            return 0;
        case WM_KILLFOCUS: {
            const LRESULT result = DefSubclassProc(editor, message, w, l);
            if (window.cellEditor_ == editor)
                window.endTapeCell(window.editedColumn_ == TapeColumn::Note, false);
            return result;
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(editor, cellEditorProcedure, 0);
            break;
        default:
            break;
    }
    return DefSubclassProc(editor, message, w, l);
}

bool Win32Window::tapePaneHasFocus() const {
    return tapeList_ != nullptr && GetFocus() == tapeList_;
}

void Win32Window::focusTapePane() {
    SetFocus(tapeList_);
}

void Win32Window::focusControl(Control c) {
    SetFocus(control(c));
}

// The front end's items put into `menu` from place `at` on, each sending its id (WM_SYSCOMMAND
// ids in the system menu), greyed where it cannot be chosen now and checked where it is the
// current choice; a submenu's items in a submenu of its title. Returns how many were put.
int Win32Window::addItems(HMENU menu, int at, const std::vector<MenuEntry>& entries, bool system) {
    HMENU submenu = nullptr;
    std::string title;
    int added = 0;
    for (const MenuEntry& entry : entries) {
        if (entry.submenu.empty()) {
            submenu = nullptr;
        } else if (submenu == nullptr || entry.submenu != title) {
            submenu = CreatePopupMenu();
            title = entry.submenu;
            InsertMenuW(menu, static_cast<UINT>(at + added++), MF_BYPOSITION | MF_POPUP | MF_STRING,
                        reinterpret_cast<UINT_PTR>(submenu), wide(title).c_str());
        }
        HMENU into = submenu != nullptr ? submenu : menu;
        const UINT place =
            submenu != nullptr ? static_cast<UINT>(-1) : static_cast<UINT>(at + added++);
        if (entry.separator) {
            InsertMenuW(into, place, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const UINT state =
            (entry.enabled ? MF_ENABLED : MF_GRAYED) | (entry.checked ? MF_CHECKED : MF_UNCHECKED);
        const UINT_PTR id = system ? systemMenuId(entry.action)
                                   : static_cast<UINT_PTR>(kMenuFirstId) + entry.action;
        InsertMenuW(into, place, MF_BYPOSITION | MF_STRING | state, id, wide(entry.text).c_str());
    }
    return added;
}

HMENU Win32Window::makeMenu(MenuPlace place) const {
    HMENU menu = CreatePopupMenu();
    addItems(menu, 0, front_.menu(place), false);
    return menu;
}

HMENU Win32Window::makeContextMenu(HWND clicked) const {
    return makeMenu(clicked == tapeList_ && tapeList_ != nullptr ? kTapePaneMenu : kWindowMenu);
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

// A menu item chosen: its action done. False for no item of ours.
bool Win32Window::runMenuItem(int id) {
    if (id < kMenuFirstId || id >= kMenuFirstId + static_cast<int>(actions().size()))
        return false;
    front_.perform(static_cast<std::size_t>(id - kMenuFirstId));
    return true;
}

}  // namespace rachomat
