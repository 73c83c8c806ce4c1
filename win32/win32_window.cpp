#include "win32/win32_window.h"

#include <commctrl.h>
#include <commdlg.h>
#include <initguid.h>
#include <oleacc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "frontend/layout.h"
#include "win32/clipboard.h"
#include "system/windows_text.h"

namespace rachomat {
namespace {

// The locale's decimal separator, as the logic reads and writes numbers with it.
std::string decimalSeparator() {
    wchar_t separator[8] = L".";
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    return narrow(separator);
}

// The smallest face a status panel's text gets before it is cut.
constexpr int kSmallestPanelPoints = 7;

// A face's height in pixels at a DPI, as Windows rounds points.
int pixelsOf(int points, UINT dpi) {
    return MulDiv(points, static_cast<int>(dpi), 72);
}

HFONT makeFont(const char* family, int pixels) {
    return CreateFontW(-pixels, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH,
                       wide(family).c_str());
}

HFONT makeFont(Face face, UINT dpi) {
    return makeFont(face.family, pixelsOf(face.points, dpi));
}

// Answers a question about a status panel's text (SB_GETTEXT, SB_GETTEXTLENGTH): its length
// and plain type, the text copied into `buffer` when one is given.
template <typename Char>
LRESULT answerText(const std::basic_string<Char>& text, LPARAM buffer) {
    if (buffer != 0)
        std::memcpy(reinterpret_cast<Char*>(buffer), text.c_str(),
                    (text.size() + 1) * sizeof(Char));
    return MAKELRESULT(text.size(), 0);
}

Control controlOf(HWND hwnd) {
    return static_cast<Control>(GetDlgCtrlID(hwnd) - kFirstControlId);
}

bool isOurs(int id) {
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
        SetWindowLongPtrW(main, GWLP_USERDATA, 0);
        DestroyWindow(main);
    }
    if (accessibility != nullptr)
        static_cast<IAccPropServices*>(accessibility)->Release();
    for (HFONT font : {windowFont, displayFont}) DeleteObject(font);
    for (HFONT font : panelFaces) DeleteObject(font);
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
                continue;  // made when it is shown
        }
        const int id = kFirstControlId + static_cast<int>(c.id);
        HWND hwnd = CreateWindowExW(
            extended, cls, wide(c.caption).c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | kind,
            0, 0, 0, 0, main, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        hwnds[static_cast<std::size_t>(c.id)] = hwnd;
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
    // The status panels are drawn here, each in the face its text fits in (WM_DRAWITEM), and
    // have a tooltip each over their part, with the whole text when it had to be cut.
    HWND bar = control(Control::StatusBar1);
    SetWindowSubclass(bar, statusBarProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
    for (std::size_t i = 0; i < kPanelCount; ++i) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_SUBCLASS;
        tool.hwnd = bar;
        tool.uId = i;
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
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
    std::vector<HFONT> before = std::move(panelFaces);
    before.insert(before.end(), {windowFont, displayFont});
    windowFont = makeFont(kWindowFace, dpi);
    displayFont = makeFont(kDisplayFace, dpi);
    panelFaces.clear();
    for (int pixels = pixelsOf(kStatusBarFace.points, dpi);
         pixels >= pixelsOf(kSmallestPanelPoints, dpi); --pixels)
        panelFaces.push_back(makeFont(kStatusBarFace.family, pixels));

    RECT frame{0, 0, px(kClientWidth), px(kClientHeight)};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(main, GWL_STYLE)), FALSE,
                             0, dpi);
    SetWindowPos(main, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const ControlLayout& c : windowLayout()) {
        HWND hwnd = control(c.id);
        if (hwnd == nullptr)
            continue;
        HFONT font = c.kind == ControlKind::Display     ? displayFont
                     : c.kind == ControlKind::StatusBar ? panelFaces.front()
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
    for (std::size_t i = 0; i < kPanelCount; ++i) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = status;
        tool.uId = i;
        SendMessageW(status, SB_GETRECT, i, reinterpret_cast<LPARAM>(&tool.rect));
        SendMessageW(tooltip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
        showPanel(i);
    }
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
            // From the mouse, the space bar or BM_CLICK. A check box has already toggled
            // itself; the engine owns its value, which the render after the click shows.
            if (HIWORD(w) == BN_CLICKED && isOurs(LOWORD(w)))
                front.click(static_cast<Control>(LOWORD(w) - kFirstControlId));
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
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
            if (item->hwndItem != control(Control::StatusBar1) || item->itemID >= kPanelCount)
                return DefWindowProcW(main, message, w, l);
            paintPanel(*item);
            return TRUE;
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

bool Win32Window::translateKey(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_CHAR)
        return false;
    if (message.hwnd != main && !IsChild(main, message.hwnd))
        return false;
    KeyStroke stroke;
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
            panels[i] = screen.panels[i];
            showPanel(i);
        }
    }
    if (before == nullptr || screen.caption != before->caption)
        SetWindowTextW(main, wide(screen.caption).c_str());
    if (before == nullptr || screen.tapeOn != before->tapeOn ||
        screen.statisticsMode != before->statisticsMode)
        showChecks(screen);
    for (Control c : allControls()) {
        HWND hwnd = control(c);
        const bool enabled = isEnabled(screen, c);
        if (hwnd != nullptr && (before == nullptr || enabled != isEnabled(*before, c)))
            EnableWindow(hwnd, enabled);
    }
}

// The gap between a panel's text and its part's border, on either side.
int Win32Window::panelTextMargin() const {
    return MulDiv(3, static_cast<int>(dpi), 96);
}

void Win32Window::fitPanel(std::size_t panel, int room) {
    const std::wstring whole = wide(panels[panel]);
    HWND bar = control(Control::StatusBar1);
    HDC dc = GetDC(bar);
    const HGDIOBJ original = GetCurrentObject(dc, OBJ_FONT);
    const auto fitsIn = [&](const std::wstring& text, std::size_t face) {
        SelectObject(dc, panelFaces[face]);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx <= room;
    };
    PanelFit fit{whole, 0, L"", room};
    while (!fitsIn(fit.text, fit.face) && fit.face + 1 < panelFaces.size()) ++fit.face;
    if (!fitsIn(fit.text, fit.face)) {
        // Cut in the middle, so that both the leading digits and an exponent stay in sight:
        // as many characters of the text as fit, half of them from either end.
        for (std::size_t kept = whole.size(); kept-- > 0;) {
            const std::size_t head = (kept + 1) / 2;
            fit.text =
                whole.substr(0, head) + L'\u2026' + whole.substr(whole.size() - (kept - head));
            if (fitsIn(fit.text, fit.face))
                break;
        }
        fit.tip = whole;
    }
    SelectObject(dc, original);
    ReleaseDC(bar, dc);
    if (fit.tip != fits[panel].tip) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = bar;
        tool.uId = panel;
        tool.lpszText = fit.tip.data();
        SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    fits[panel] = std::move(fit);
}

// The part is drawn by this window (owner-drawn) in the face its text fits in; the status bar
// keeps no text of it, so it answers questions about its texts from `panels`
// (statusBarMessage).
void Win32Window::showPanel(std::size_t panel) {
    HWND bar = control(Control::StatusBar1);
    RECT part{};
    SendMessageW(bar, SB_GETRECT, panel, reinterpret_cast<LPARAM>(&part));
    // Fitted to the room inside the part's one-pixel border, so that its tooltip is right
    // before it is painted; painting fits it again if the border is wider.
    fitPanel(panel, part.right - part.left - 2 * (1 + panelTextMargin()));
    SendMessageW(bar, SB_SETTEXTW, panel | SBT_OWNERDRAW, static_cast<LPARAM>(panel));
    InvalidateRect(bar, &part, TRUE);
}

void Win32Window::paintPanel(const DRAWITEMSTRUCT& item) {
    RECT room = item.rcItem;
    InflateRect(&room, -panelTextMargin(), 0);
    if (room.right - room.left != fits[item.itemID].room)
        fitPanel(item.itemID, room.right - room.left);
    const PanelFit& fit = fits[item.itemID];
    const HGDIOBJ original = SelectObject(item.hDC, panelFaces[fit.face]);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(item.hDC, fit.text.c_str(), static_cast<int>(fit.text.size()), &room,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(item.hDC, original);
    painted[item.itemID] = {fit.text, panelFaces[fit.face], room.right - room.left};
}

LRESULT CALLBACK Win32Window::statusBarProcedure(HWND hwnd, UINT message, WPARAM w, LPARAM l,
                                                 UINT_PTR /*id*/, DWORD_PTR self) {
    return reinterpret_cast<Win32Window*>(self)->statusBarMessage(hwnd, message, w, l);
}

// A screen reader and any other program read the panels as from any status bar: their whole
// texts, in UTF-16 or the system's code page; the window's own text is the first panel's.
LRESULT Win32Window::statusBarMessage(HWND bar, UINT message, WPARAM w, LPARAM l) {
    const std::size_t panel = message == WM_GETTEXT || message == WM_GETTEXTLENGTH ? 0 : LOBYTE(w);
    switch (message) {
        case SB_GETTEXTW:
        case SB_GETTEXTLENGTHW:
            if (panel >= kPanelCount)
                break;
            return answerText(wide(panels[panel]), message == SB_GETTEXTW ? l : 0);
        case SB_GETTEXTA:
        case SB_GETTEXTLENGTHA:
            if (panel >= kPanelCount)
                break;
            return answerText(narrow(wide(panels[panel]), CP_ACP, "?"),
                              message == SB_GETTEXTA ? l : 0);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(wide(panels[0]).size());
        case WM_GETTEXT: {
            const std::wstring text = wide(panels[0]);
            if (w == 0)
                return 0;
            const std::size_t n = std::min<std::size_t>(text.size(), w - 1);
            std::memcpy(reinterpret_cast<wchar_t*>(l), text.c_str(), n * sizeof(wchar_t));
            reinterpret_cast<wchar_t*>(l)[n] = L'\0';
            return static_cast<LRESULT>(n);
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(bar, statusBarProcedure, 0);
            break;
        default:
            break;
    }
    return DefSubclassProc(bar, message, w, l);
}

void Win32Window::showChecks(const Screen& screen) {
    for (Control box : {Control::Check1, Control::Check2}) {
        SendMessageW(control(box), BM_SETCHECK,
                     checkValue(screen, box) == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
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
    notice = wide(text);
    EDITBALLOONTIP balloon{};
    balloon.cbStruct = sizeof balloon;
    balloon.pszTitle = L"";
    balloon.pszText = notice.c_str();
    balloon.ttiIcon = TTI_NONE;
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
    putClipboardUnicodeText(main, text);
}

// The clipboard's text, or nothing when it holds none.
std::string Win32Window::clipboardText() {
    return clipboardUnicodeText(main);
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
std::optional<std::string> Win32Window::chooseTapeFile() {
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
