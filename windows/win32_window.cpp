/*
 * Puts the calculator on a Win32 window. build registers the class and makes the main window and a
 * child for each layout row except the file dialog, each with a screen-reader name and, when it
 * has a hint, a tooltip; place then sizes and fonts them for the DPI, and does so again at each
 * DPI change. The window procedure finds this object through the window's user data and passes
 * button clicks to front, and translateKey turns key messages into KeyStrokes for it. render
 * applies a Screen, writing only what differs from the previous one.
 */
#include "windows/win32_window.h"

#include <commctrl.h>
#include <commdlg.h>
#include <initguid.h>
#include <oleacc.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "window/layout.h"
#include "windows/windows_text.h"

namespace rachomat {
namespace {

// The locale's decimal separator, as the logic reads and writes numbers with it.
std::string decimalSeparator() {
    // The buffer starts as "." and holds eight wide characters, terminator included, for
    // GetLocaleInfoEx to overwrite.
    wchar_t separator[8] = L".";
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    return narrow(separator);
}

HFONT makeFont(Face face, UINT dpi) {
    // A negative height asks for the character height in pixels, computed as points times dpi over
    // 72 and rounded by MulDiv: 10 points gives -13 at 96 dpi. Every face is bold.
    return CreateFontW(-MulDiv(face.points, static_cast<int>(dpi), 72), 0, 0, 0, FW_BOLD, FALSE,
                       FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       CLEARTYPE_QUALITY, DEFAULT_PITCH, wide(face.family).c_str());
}

Control controlOf(HWND hwnd) {
    // Inverts build's numbering, in which a child's id is kFirstControlId plus its Control value.
    return static_cast<Control>(GetDlgCtrlID(hwnd) - kFirstControlId);
}

bool isOurs(int id) {
    // True for ids from kFirstControlId up to, but not including, kFirstControlId + kControlCount,
    // which is the range build gives its children.
    return id >= kFirstControlId && id < kFirstControlId + static_cast<int>(kControlCount);
}

}  // namespace

Win32Window::Win32Window(HINSTANCE instance, Announcer announcer)
    : instance(instance), announcer(std::move(announcer)), front(*this, decimalSeparator()) {
    build();
    front.start();
}

Win32Window::~Win32Window() {
    // A window still open (closed by no person, as in a test) goes without a word to this
    // object, and without ending the thread's message loop.
    if (IsWindow(main)) {
        // With the user data cleared, procedure sends the destroy messages to DefWindowProcW, so
        // handle never runs for them and WM_DESTROY posts no quit.
        SetWindowLongPtrW(main, GWLP_USERDATA, 0);
        DestroyWindow(main);
    }
    if (accessibility != nullptr)
        static_cast<IAccPropServices*>(accessibility)->Release();
    // Fonts and brushes are deleted after the window is gone, once no control holds them.
    for (HFONT font : {windowFont, displayFont, statusFont}) DeleteObject(font);
    DeleteObject(black);
    DeleteObject(white);
}

int Win32Window::px(int twips) const {
    // Converts twips to pixels at the window's DPI, rounded to the nearest pixel: 615 twips is 41
    // px at 96 dpi, and 61.5, rounded to 62, at 144 dpi.
    return static_cast<int>(std::lround(twips * static_cast<double>(dpi) / 96 / kTwipsPerPixel));
}

void Win32Window::build() {
    black = CreateSolidBrush(RGB(0, 0, 0));
    white = CreateSolidBrush(RGB(255, 255, 255));
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, L"RACHOMAT");
    wc.hIconSm = wc.hIcon;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = black;
    wc.lpszClassName = kWindowClass;
    RegisterClassExW(&wc);

    // A fixed size: no maximize box, no sizing border.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    // The size is a placeholder until place knows the DPI. this goes in as the create parameter,
    // which procedure stores at WM_NCCREATE, so the later creation messages already reach handle.
    main = CreateWindowExW(0, kWindowClass, wide(kProgramTitle).c_str(), style, CW_USEDEFAULT,
                           CW_USEDEFAULT, 100, 100, nullptr, nullptr, instance, this);
    dpi = GetDpiForWindow(main);
    if (dpi == 0)
        dpi = 96;

    // When the accessibility service cannot be made, the pointer stays null, so name sets nothing
    // and the destructor releases nothing.
    if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IAccPropServices, &accessibility)) == false)
        accessibility = nullptr;
    tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, main,
                              nullptr, instance, nullptr);

    for (const ControlLayout& c : windowLayout()) {
        const wchar_t* cls = L"BUTTON";
        DWORD kind = 0;
        DWORD extended = 0;
        switch (c.kind) {
            case ControlKind::ToolStrip:
                cls = L"STATIC";  // a strip in the system's face colour (WM_CTLCOLORSTATIC)
                break;
            case ControlKind::CheckBox:
                kind = BS_AUTOCHECKBOX | WS_TABSTOP;
                break;
            case ControlKind::Button:
                kind = (c.id == Control::Command2 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP;
                break;
            case ControlKind::Display:
                cls = L"EDIT";
                kind = ES_READONLY | ES_RIGHT | ES_AUTOHSCROLL | WS_TABSTOP;
                extended = WS_EX_CLIENTEDGE;
                break;
            case ControlKind::Frame:
                kind = BS_GROUPBOX;
                break;
            case ControlKind::Label:
                cls = L"STATIC";
                kind = SS_CENTER | SS_NOPREFIX;
                break;
            case ControlKind::StatusBar:
                cls = STATUSCLASSNAMEW;
                kind = 0;
                break;
            case ControlKind::FileDialog:
                // No window is made for the file dialog row; place and render skip controls that
                // have no window.
                continue;  // made when it is shown
        }
        // The child id is kFirstControlId plus the Control value; controlOf and isOurs undo it.
        const int id = kFirstControlId + static_cast<int>(c.id);
        HWND hwnd = CreateWindowExW(
            extended, cls, wide(c.caption).c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | kind,
            0, 0, 0, 0, main, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        hwnds[static_cast<std::size_t>(c.id)] = hwnd;
        std::string hint = c.hasKeys() ? keyHint(c) : std::string();
        std::string spokenHint = c.hasKeys() ? spokenKeyHint(c) : std::string();
        // The display's tooltip and its spoken description are both kDisplayKeysHint, whatever the
        // row's keys.
        if (c.id == Control::wyswietlacz)
            hint = spokenHint = kDisplayKeysHint;
        name(hwnd, c.spokenName(), spokenHint);
        if (!hint.empty()) {
            // Static, with one slot per control, so each hint string lives as long as the program
            // and lpszText keeps pointing at it.
            static std::wstring hints[kControlCount];
            hints[static_cast<std::size_t>(c.id)] = wide(hint);
            TOOLINFOW tool{};
            tool.cbSize = sizeof tool;
            // TTF_IDISHWND makes uId the child's handle, and TTF_SUBCLASS lets the tooltip watch
            // that child's mouse messages itself.
            tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tool.hwnd = main;
            tool.uId = reinterpret_cast<UINT_PTR>(hwnd);
            tool.lpszText = hints[static_cast<std::size_t>(c.id)].data();
            SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
    // The toolbar lies under its check boxes and button, the frame under its buttons: both go
    // to the bottom of the order (the first control made is on top).
    for (Control under : {Control::Frame1, Control::Toolbar1}) {
        SetWindowPos(control(under), HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    place();
}

// The screen reader's name of a control and its description (the keys that press it).
void Win32Window::name(HWND hwnd, const std::string& spoken, const std::string& description) {
    auto* services = static_cast<IAccPropServices*>(accessibility);
    if (services == nullptr)
        return;
    std::wstring text = wide(spoken);
    // The name goes on the child's client object; a description is set only when there is one to
    // give.
    services->SetHwndPropStr(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                             text.c_str());
    if (!description.empty()) {
        text = wide(description);
        services->SetHwndPropStr(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 PROPID_ACC_DESCRIPTION, text.c_str());
    }
}

void Win32Window::place() {
    // The faces at this DPI; those of the DPI before are deleted once no control uses them.
    const HFONT before[] = {windowFont, displayFont, statusFont};
    windowFont = makeFont(kWindowFace, dpi);
    displayFont = makeFont(kDisplayFace, dpi);
    statusFont = makeFont(kStatusBarFace, dpi);

    // Takes the client area from the table: 11235 by 4590 twips is 749 by 306 px at 96 dpi. The
    // adjust call then grows it to the outer size, with caption and borders.
    RECT frame{0, 0, px(kClientWidth), px(kClientHeight)};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(main, GWL_STYLE)), FALSE,
                             0, dpi);
    // Sets the size only, and the position stays; on a DPI change the window has already been
    // moved before this call.
    SetWindowPos(main, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const ControlLayout& c : windowLayout()) {
        HWND hwnd = control(c.id);
        if (hwnd == nullptr)
            continue;
        HFONT font = c.kind == ControlKind::Display     ? displayFont
                     : c.kind == ControlKind::StatusBar ? statusFont
                                                        : windowFont;
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        SetWindowPos(hwnd, nullptr, px(c.left), px(c.top), px(c.width), px(c.height),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    HWND status = control(Control::StatusBar1);
    // The status bar's height is 375 twips, 25 px at 96 dpi; WM_SIZE makes it place itself again
    // along the parent's bottom.
    SendMessageW(status, SB_SETMINHEIGHT, static_cast<WPARAM>(px(kStatusBarHeight)), 0);
    SendMessageW(status, WM_SIZE, 0, 0);
    int edges[4];
    int right = 0;
    // Each part is given by its right edge, a running sum: 1440, 1440, 1500 and 1440 twips give
    // 96, 192, 292 and 388 px at 96 dpi.
    for (std::size_t i = 0; i < kPanels.size(); ++i) edges[i] = right += px(kPanels[i].width);
    SendMessageW(status, SB_SETPARTS, kPanels.size(), reinterpret_cast<LPARAM>(edges));
    // Each panel's text is set again from panels, which keeps the last text of each, after the new
    // parts and face.
    for (std::size_t i = 0; i < kPanelCount; ++i) showPanel(i);
    // The old faces are deleted only now, after every control has taken a new one.
    for (HFONT font : before) DeleteObject(font);
}

LRESULT CALLBACK Win32Window::procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    // WM_NCCREATE carries the object passed to CreateWindowExW; messages that come before it find
    // no user data and go to DefWindowProcW.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        self->main = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self != nullptr ? self->handle(message, w, l) : DefWindowProcW(hwnd, message, w, l);
}

LRESULT Win32Window::handle(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_COMMAND:
            // From the mouse, the space bar or BM_CLICK. A check box has already toggled
            // itself; the engine owns its value, which the render after the click shows.
            if (HIWORD(w) == BN_CLICKED && isOurs(LOWORD(w)))
                front.click(static_cast<Control>(LOWORD(w) - kFirstControlId));
            return 0;
        // A read-only edit asks for its colours with WM_CTLCOLORSTATIC, so the display is handled
        // here along with the statics.
        case WM_CTLCOLORSTATIC: {
            auto* dc = reinterpret_cast<HDC>(w);
            const Control c = controlOf(reinterpret_cast<HWND>(l));
            if (c == Control::wyswietlacz) {  // read-only, still black on white
                SetTextColor(dc, RGB(0, 0, 0));
                SetBkColor(dc, RGB(255, 255, 255));
                return reinterpret_cast<LRESULT>(white);
            }
            // The strip takes the system's button-face brush, which the system owns.
            if (c == Control::Toolbar1)
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            if (layoutEntry(c).kind == ControlKind::Label) {
                SetTextColor(dc, RGB(255, 255, 255));
                SetBkColor(dc, RGB(0, 0, 0));
                return reinterpret_cast<LRESULT>(black);
            }
            return DefWindowProcW(main, message, w, l);
        }
        case WM_DPICHANGED: {
            // The new DPI is in the high word; the low word holds the same value for the other
            // axis.
            dpi = HIWORD(w);
            const auto* suggested = reinterpret_cast<const RECT*>(l);
            // Only the suggested position is taken; place gives the size from the table at the new
            // DPI.
            SetWindowPos(main, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            place();
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(main, message, w, l);
    }
}

// Returns true when front takes the key; messages for windows outside main and its children are
// left alone.
bool Win32Window::translateKey(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_CHAR)
        return false;
    if (message.hwnd != main && !IsChild(main, message.hwnd))
        return false;
    KeyStroke stroke;
    // The high bit of GetKeyState is set while the key is down at the time of this message.
    stroke.ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    stroke.alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    stroke.shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (message.message == WM_KEYDOWN) {
        switch (message.wParam) {
            case VK_ESCAPE:
                stroke.named = kEscape;
                break;
            case VK_DELETE:
                stroke.named = kDelete;
                break;
            case VK_RETURN:  // the main keyboard's and the keypad's
                stroke.named = kEnter;
                break;
            case VK_BACK:
                stroke.named = kBackspace;
                break;
            default:
                // Virtual key codes for A to Z equal the capital letters, so Ctrl with a letter
                // passes on as that letter.
                if (stroke.ctrl && message.wParam >= 'A' && message.wParam <= 'Z')
                    stroke.letter = static_cast<char>(message.wParam);
                else
                    return false;  // a character comes as WM_CHAR, once the layout made it
        }
        return front.key(stroke);
    }
    // Characters: after the key was translated, so the keyboard layout has made them.
    if (message.wParam == 0 || message.wParam >= 0x80)
        return false;
    stroke.typed = static_cast<char>(message.wParam);
    if (front.key(stroke))
        return true;
    // Backspace was handled as a key; its character would make the display beep.
    return stroke.typed == '\b' && !stroke.ctrl && !stroke.alt;
}

// Only what changed since `before`; everything the first time.
void Win32Window::render(const Screen& screen, const Screen* before) {
    if (before == nullptr || screen.display != before->display)
        SetWindowTextW(control(Control::wyswietlacz), wide(screen.display).c_str());
    for (std::size_t i = 0; i < kPanelCount; ++i) {
        if (before == nullptr || screen.panels[i] != before->panels[i]) {
            // panels keeps the whole text so that place can set it again after a DPI change.
            panels[i] = screen.panels[i];
            showPanel(i);
        }
    }
    if (before == nullptr || screen.caption != before->caption)
        SetWindowTextW(main, wide(screen.caption).c_str());
    // Both boxes are set from the screen, so a box toggled by its own click shows the engine's
    // value.
    if (before == nullptr || screen.tapeOn != before->tapeOn ||
        screen.statisticsMode != before->statisticsMode)
        showChecks(screen);
    for (std::size_t i = 0; i < screen.enabled.size(); ++i) {
        HWND hwnd = hwnds[i];
        if (hwnd != nullptr && (before == nullptr || screen.enabled[i] != before->enabled[i]))
            EnableWindow(hwnd, screen.enabled[i]);
    }
}

void Win32Window::showPanel(std::size_t panel) {
    // The wide string is a temporary that lives to the end of this statement, so the pointer stays
    // valid while the status bar takes the text.
    SendMessageW(control(Control::StatusBar1), SB_SETTEXTW, panel,
                 reinterpret_cast<LPARAM>(wide(panels[panel]).c_str()));
}

void Win32Window::showChecks(const Screen& screen) {
    for (Control box : {Control::Check1, Control::Check2}) {
        // A value of 1 checks a box; any other value clears it.
        SendMessageW(control(box), BM_SETCHECK,
                     screen.checkValue(box) == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void Win32Window::announce(const std::string& text) {
    if (announcer)
        announcer(main, text);
}

void Win32Window::beep() {
    MessageBeep(MB_ICONWARNING);
}

// A balloon at the display (common controls 6); it also goes by itself at the next key the
// display takes or when the focus leaves it.
void Win32Window::showNotice(const std::string& text) {
    // The text is kept in the object rather than a local, so it outlives this call.
    notice = wide(text);
    EDITBALLOONTIP balloon{};
    balloon.cbStruct = sizeof balloon;
    balloon.pszTitle = L"";
    balloon.pszText = notice.c_str();
    balloon.ttiIcon = TTI_NONE;
    // Remembers whether the display took the balloon, so hideNotice sends nothing when no balloon
    // is shown.
    noticeShown = SendMessageW(control(Control::wyswietlacz), EM_SHOWBALLOONTIP, 0,
                               reinterpret_cast<LPARAM>(&balloon)) != FALSE;
}

void Win32Window::hideNotice() {
    if (!noticeShown)
        return;
    SendMessageW(control(Control::wyswietlacz), EM_HIDEBALLOONTIP, 0, 0);
    noticeShown = false;
}

void Win32Window::setClipboardText(const std::string& text) {
    const std::wstring chars = wide(text);
    if (!OpenClipboard(main))
        return;
    EmptyClipboard();
    // The terminator is counted: "12,5" is 5 wide characters, which is 10 bytes.
    const std::size_t bytes = (chars.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(memory), chars.c_str(), bytes);
        GlobalUnlock(memory);
        // Once set, the memory belongs to the clipboard; it is freed here only when setting it
        // failed.
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr)
            GlobalFree(memory);
    }
    CloseClipboard();
}

// The clipboard's text, or nothing when it holds none.
std::string Win32Window::clipboardText() {
    // A clipboard that holds no Unicode text, or that cannot be opened, gives the empty string.
    std::string text;
    if (OpenClipboard(main)) {
        if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(memory))) {
                text = narrow(chars);
                GlobalUnlock(memory);
            }
        }
        CloseClipboard();
    }
    return text;
}

Answer Win32Window::messageBox(const std::string& text, Buttons buttons, Icon icon,
                               const std::string& title) {
    // A carriage return alone is the program's line break inside box texts.
    std::wstring body = wide(text);
    for (wchar_t& ch : body) {
        if (ch == L'\r')
            ch = L'\n';
    }
    // Any buttons other than Ok give Yes and No; the first button is the default.
    UINT type = buttons == Buttons::Ok ? MB_OK : MB_YESNO;
    type |= MB_DEFBUTTON1;
    if (icon == Icon::Critical)
        type |= MB_ICONERROR;
    else if (icon == Icon::Information)
        type |= MB_ICONINFORMATION;
    const int pressed = MessageBoxExW(main, body.c_str(), wide(title).c_str(), type,
                                      MAKELANGID(LANG_POLISH, SUBLANG_DEFAULT));
    // Ok boxes answer Ok whatever came back; for Yes/No boxes, anything but IDYES, including a
    // failed call's 0, is No.
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    return pressed == IDYES ? Answer::Yes : Answer::No;
}

// Where the tape goes: the system's dialog for a file to write, which accepts a name that does
// not exist yet and does not ask about an existing one (lines are appended to it).
std::optional<std::string> Win32Window::chooseTapeFile() {
    // 32768 wide characters is the longest path the system allows; since the buffer starts empty,
    // the dialog proposes no name.
    std::wstring path(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = main;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrFilter = L"Wszystkie pliki (*.*)\0*.*\0";
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_EXPLORER;
    if (!GetSaveFileNameW(&dialog))
        return std::nullopt;
    // The dialog writes a terminated path, and the string is cut at that terminator.
    path.resize(wcslen(path.c_str()));
    return narrow(path);
}

}  // namespace rachomat
