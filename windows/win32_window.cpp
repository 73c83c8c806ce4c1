#include "windows/win32_window.h"

#include <commctrl.h>
#include <commdlg.h>
#include <initguid.h>
#include <oleacc.h>

#include <cmath>
#include <cstring>
#include <string>

#include "windows/windows_text.h"
#include "window/layout.h"

namespace rachomat {
namespace {

std::wstring textOf(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), int(text.size()))));
    return text;
}

// The locale's decimal separator, as the logic reads and writes numbers with it.
std::string decimalSeparator() {
    wchar_t separator[8] = L".";
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    return narrow(separator);
}

HFONT makeFont(Face face, UINT dpi) {
    return CreateFontW(-MulDiv(face.points, static_cast<int>(dpi), 72), 0, 0, 0, FW_BOLD, FALSE,
                       FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       CLEARTYPE_QUALITY, DEFAULT_PITCH, wide(face.family).c_str());
}

Control controlOf(HWND hwnd) {
    return static_cast<Control>(GetDlgCtrlID(hwnd) - kFirstControlId);
}

bool isOurs(int id) {
    return id >= kFirstControlId && id < kFirstControlId + static_cast<int>(kControlCount);
}

}  // namespace

Win32Window::Win32Window(HINSTANCE instance) : instance(instance), form(*this, decimalSeparator()) {
    build();
    form.Form_Load();
}

Win32Window::~Win32Window() {
    if (accessibility != nullptr)
        static_cast<IAccPropServices*>(accessibility)->Release();
    for (HFONT font : {windowFont, displayFont, statusFont}) DeleteObject(font);
    DeleteObject(black);
    DeleteObject(white);
}

int Win32Window::px(int twips) const {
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
    main = CreateWindowExW(0, kWindowClass, wide(kProgramTitle).c_str(), style, CW_USEDEFAULT,
                           CW_USEDEFAULT, 100, 100, nullptr, nullptr, instance, this);
    dpi = GetDpiForWindow(main);
    if (dpi == 0)
        dpi = 96;

    if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IAccPropServices, &accessibility)) == false)
        accessibility = nullptr;
    tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, main,
                              nullptr, instance, nullptr);

    for (const ControlSpec& c : windowLayout()) {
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
                continue;  // made when it is shown
        }
        const int id = kFirstControlId + static_cast<int>(c.id);
        HWND hwnd = CreateWindowExW(
            extended, cls, wide(c.caption).c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | kind,
            0, 0, 0, 0, main, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        hwnds[static_cast<std::size_t>(c.id)] = hwnd;
        EnableWindow(hwnd, c.enabledAtStart);
        std::string hint = c.hasKeys() ? keyHint(c) : std::string();
        std::string spokenHint = c.hasKeys() ? spokenKeyHint(c) : std::string();
        if (c.id == Control::wyswietlacz)
            hint = spokenHint = kDisplayKeysHint;
        name(hwnd, c.spokenName(), spokenHint);
        if (!hint.empty()) {
            static std::wstring hints[kControlCount];
            hints[static_cast<std::size_t>(c.id)] = wide(hint);
            TOOLINFOW tool{};
            tool.cbSize = sizeof tool;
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

    RECT frame{0, 0, px(kClientWidth), px(kClientHeight)};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(main, GWL_STYLE)), FALSE,
                             0, dpi);
    SetWindowPos(main, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const ControlSpec& c : windowLayout()) {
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
    SendMessageW(status, SB_SETMINHEIGHT, static_cast<WPARAM>(px(kStatusBarHeight)), 0);
    SendMessageW(status, WM_SIZE, 0, 0);
    int edges[4];
    int right = 0;
    for (std::size_t i = 0; i < kPanels.size(); ++i) edges[i] = right += px(kPanels[i].width);
    SendMessageW(status, SB_SETPARTS, kPanels.size(), reinterpret_cast<LPARAM>(edges));
    for (int i = 0; i < 4; ++i) setPanelText(i + 1, panels[static_cast<std::size_t>(i)]);
    for (HFONT font : before) DeleteObject(font);
}

LRESULT CALLBACK Win32Window::procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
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
            if (HIWORD(w) == BN_CLICKED && isOurs(LOWORD(w)))
                form.click(static_cast<Control>(LOWORD(w) - kFirstControlId));
            return 0;
        case WM_CTLCOLORSTATIC: {
            auto* dc = reinterpret_cast<HDC>(w);
            const Control c = controlOf(reinterpret_cast<HWND>(l));
            if (c == Control::wyswietlacz) {  // read-only, still black on white
                SetTextColor(dc, RGB(0, 0, 0));
                SetBkColor(dc, RGB(255, 255, 255));
                return reinterpret_cast<LRESULT>(white);
            }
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
            dpi = HIWORD(w);
            const auto* suggested = reinterpret_cast<const RECT*>(l);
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

// A key press is exactly a click: nothing on a disabled control, the focus stays where it is.
void Win32Window::click(Control c) {
    HWND hwnd = control(c);
    if (IsWindowEnabled(hwnd))
        SendMessageW(hwnd, BM_CLICK, 0, 0);
}

bool Win32Window::translateKey(const MSG& message) {
    if (message.hwnd != main && !IsChild(main, message.hwnd))
        return false;
    const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (message.message == WM_KEYDOWN && ctrl && !alt && !shift) {
        if (message.wParam == 'C') {
            copyNumber();
            return true;
        }
        if (message.wParam == 'V') {
            pasteNumber();
            return true;
        }
    }
    if (message.message == WM_KEYDOWN && !ctrl && !alt) {
        unsigned named = kNoNamedKey;
        if (message.wParam == VK_ESCAPE)
            named = kEscape;
        else if (message.wParam == VK_DELETE)
            named = kDelete;
        else if (message.wParam == VK_RETURN)  // the main keyboard's and the keypad's
            named = kEnter;
        if (named != kNoNamedKey) {
            if (const auto c = controlForKey('\0', named))
                click(*c);
            return true;
        }
        if (message.wParam == VK_BACK && !shift) {
            form.backspace();
            return true;
        }
    }
    // Characters: after the key was translated, so the keyboard layout has made them.
    if (message.message == WM_CHAR && !ctrl && !alt && message.wParam > 0 &&
        message.wParam < 0x80) {
        if (const auto c = controlForKey(static_cast<char>(message.wParam), kNoNamedKey)) {
            click(*c);
            return true;
        }
        if (message.wParam == '\b')
            return true;  // Backspace was handled as a key
    }
    return false;
}

// The display's number without its sign position, as text on the clipboard.
void Win32Window::copyNumber() {
    std::wstring number = textOf(control(Control::wyswietlacz));
    const auto first = number.find_first_not_of(L' ');
    number = first == std::wstring::npos ? L"" : number.substr(first);
    if (!OpenClipboard(main))
        return;
    EmptyClipboard();
    const std::size_t bytes = (number.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(memory), number.c_str(), bytes);
        GlobalUnlock(memory);
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr)
            GlobalFree(memory);
    }
    CloseClipboard();
}

// A number from the clipboard, as if typed; anything else is refused with the system's beep
// and changes nothing.
void Win32Window::pasteNumber() {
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
    if (!form.paste(text))
        MessageBeep(MB_ICONWARNING);
}

std::string Win32Window::displayText() const {
    return narrow(textOf(control(Control::wyswietlacz)));
}

void Win32Window::setDisplayText(const std::string& text) {
    SetWindowTextW(control(Control::wyswietlacz), wide(text).c_str());
}

std::string Win32Window::panelText(int panel) const {
    return panels.at(static_cast<std::size_t>(panel - 1));
}

void Win32Window::setPanelText(int panel, const std::string& text) {
    panels.at(static_cast<std::size_t>(panel - 1)) = text;
    SendMessageW(control(Control::StatusBar1), SB_SETTEXTW, static_cast<WPARAM>(panel - 1),
                 reinterpret_cast<LPARAM>(wide(text).c_str()));
}

void Win32Window::setCaption(const std::string& text) {
    SetWindowTextW(main, wide(text).c_str());
}

int Win32Window::checkValue(Control box) const {
    return SendMessageW(control(box), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void Win32Window::setEnabled(Control c, bool enabled) {
    EnableWindow(control(c), enabled);
}

Answer Win32Window::messageBox(const std::string& text, Buttons buttons, Icon icon,
                               const std::string& title) {
    // A carriage return alone is the program's line break inside box texts.
    std::wstring body = wide(text);
    for (wchar_t& ch : body) {
        if (ch == L'\r')
            ch = L'\n';
    }
    UINT type = buttons == Buttons::Ok ? MB_OK : MB_YESNO;
    type |= MB_DEFBUTTON1;
    if (icon == Icon::Critical)
        type |= MB_ICONERROR;
    else if (icon == Icon::Information)
        type |= MB_ICONINFORMATION;
    const int pressed = MessageBoxExW(main, body.c_str(), wide(title).c_str(), type,
                                      MAKELANGID(LANG_POLISH, SUBLANG_DEFAULT));
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    return pressed == IDYES ? Answer::Yes : Answer::No;
}

// Where the tape goes: the system's dialog for a file to write, which accepts a name that does
// not exist yet and does not ask about an existing one (lines are appended to it).
std::optional<std::string> Win32Window::openFileDialog() {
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
    path.resize(wcslen(path.c_str()));
    return narrow(path);
}

}  // namespace rachomat
