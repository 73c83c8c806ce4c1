#include "win32/win32_window.h"

#include <commctrl.h>
#include <initguid.h>
#include <oleacc.h>

#include <cmath>
#include <string>
#include <utility>

#include "system/windows_text.h"
#include "win32/clipboard.h"

namespace rachomat {
namespace {

// The locale's decimal separator, as the logic reads and writes numbers with it.
std::string decimalSeparator() {
    wchar_t separator[8] = L".";
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    return narrow(separator);
}

COLORREF colourRef(Rgb rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

bool isOurs(int id) {
    return id >= kFirstControlId && id < kFirstControlId + static_cast<int>(kControlCount);
}

// The window class, styles and extended styles of the system's control for a kind.
struct ControlClass {
    const wchar_t* name = L"BUTTON";
    DWORD style = 0;
    DWORD extended = 0;
};

ControlClass classOf(const ControlLayout& c) {
    switch (c.kind) {
        case ControlKind::ToolStrip:
            return {L"STATIC"};  // a strip in the system's face colour (colourControl)
        case ControlKind::CheckBox:
            return {L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP};
        case ControlKind::Button: {
            const DWORD kind = c.id == kDefaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
            return {L"BUTTON", kind | WS_TABSTOP};
        }
        case ControlKind::Display:
            return {L"EDIT", ES_READONLY | ES_RIGHT | ES_AUTOHSCROLL | WS_TABSTOP,
                    WS_EX_CLIENTEDGE};
        case ControlKind::Frame:
            return {L"BUTTON", BS_GROUPBOX};
        case ControlKind::Label:
            return {L"STATIC", SS_CENTER | SS_NOPREFIX};
        case ControlKind::StatusBar:
            return {STATUSCLASSNAMEW};
        case ControlKind::FileDialog:
            break;
    }
    return {nullptr};  // the file dialog is made when it is shown
}

}  // namespace

Win32Window::Win32Window(HINSTANCE instance, Announcer announcer)
    : instance_(instance), announcer_(std::move(announcer)), front_(*this, decimalSeparator()) {
    build();
    front_.start(keptSettings());
}

Win32Window::~Win32Window() {
    // A window still open (closed by no person, as in a test) goes without a word to this
    // object, and without ending the thread's message loop.
    if (IsWindow(main_)) {
        SetWindowLongPtrW(main_, GWLP_USERDATA, 0);
        DestroyWindow(main_);
    }
    if (accessibility_ != nullptr)
        static_cast<IAccPropServices*>(accessibility_)->Release();
    for (HFONT font : {windowFont_, displayFont_}) DeleteObject(font);
    for (HFONT font : panelFaces_) DeleteObject(font);
    DeleteObject(windowBrush_);
    for (HBRUSH brush : brushes_) {
        if (brush != nullptr)
            DeleteObject(brush);
    }
}

int Win32Window::px(int twips) const {
    return static_cast<int>(std::lround(twips * static_cast<double>(dpi_) / 96 / kTwipsPerPixel));
}

void Win32Window::build() {
    makeBrushes();
    registerClass();
    createMainWindow();
    for (const ControlLayout& c : windowLayout()) createControl(c);
    addPanelTips();
    stackContainers();
    createMemoryIndicator();
    createGrandTotalIndicator();
    createSettingsIndicator();
    createTapePane();
    place();
}

// The window's background, and that of each control with colours of its own.
void Win32Window::makeBrushes() {
    windowBrush_ = CreateSolidBrush(colourRef(kWindowBackground));
    for (const ControlLayout& c : windowLayout()) {
        if (const auto colours = coloursOf(c.kind))
            brushes_[static_cast<std::size_t>(c.id)] =
                CreateSolidBrush(colourRef(colours->background));
    }
}

void Win32Window::registerClass() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance_;
    wc.hIcon = LoadIconW(instance_, L"RACHOMAT");
    wc.hIconSm = wc.hIcon;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = windowBrush_;
    wc.lpszClassName = kWindowClass;
    RegisterClassExW(&wc);
}

// The main window at its DPI, the accessibility services that name its controls, and the
// tooltips that give their keys.
void Win32Window::createMainWindow() {
    // A fixed size: no maximize box, no sizing border.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    main_ = CreateWindowExW(0, kWindowClass, wide(kProgramTitle).c_str(), style, CW_USEDEFAULT,
                            CW_USEDEFAULT, 100, 100, nullptr, nullptr, instance_, this);
    dpi_ = GetDpiForWindow(main_);
    if (dpi_ == 0)
        dpi_ = 96;

    if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IAccPropServices, &accessibility_)) == false)
        accessibility_ = nullptr;
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, main_,
                               nullptr, instance_, nullptr);
}

void Win32Window::createControl(const ControlLayout& c) {
    const ControlClass cls = classOf(c);
    if (cls.name == nullptr)
        return;
    const int id = kFirstControlId + static_cast<int>(c.id);
    HWND hwnd =
        CreateWindowExW(cls.extended, cls.name, wide(c.caption).c_str(),
                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | cls.style, 0, 0, 0, 0, main_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
    hwnds_[static_cast<std::size_t>(c.id)] = hwnd;
    describe(hwnd, c);
}

// The screen reader's name of a control and its description (the keys that press it), and its
// tooltip.
void Win32Window::describe(HWND hwnd, const ControlLayout& c) {
    const ControlHints hints = hintsOf(c);
    if (auto* services = static_cast<IAccPropServices*>(accessibility_)) {
        std::wstring text = wide(c.spokenName());
        services->SetHwndPropStr(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                 PROPID_ACC_NAME, text.c_str());
        if (!hints.description.empty()) {
            text = wide(hints.description);
            services->SetHwndPropStr(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                     PROPID_ACC_DESCRIPTION, text.c_str());
        }
    }
    if (hints.tooltip.empty())
        return;
    std::wstring& hint = hints_[static_cast<std::size_t>(c.id)];
    hint = wide(hints.tooltip);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = main_;
    tool.uId = reinterpret_cast<UINT_PTR>(hwnd);
    tool.lpszText = hint.data();
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The controls that others lie in (the tool strip, the frame) lie under them: they go to the
// bottom of the order (the first control made is on top), the last of the table first, so that
// they keep the table's order among themselves.
void Win32Window::stackContainers() {
    std::array<bool, kControlCount> holds{};
    for (const ControlLayout& c : windowLayout()) {
        if (c.container)
            holds[static_cast<std::size_t>(*c.container)] = true;
    }
    for (auto c = windowLayout().rbegin(); c != windowLayout().rend(); ++c) {
        if (holds[static_cast<std::size_t>(c->id)])
            SetWindowPos(control(c->id), HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void Win32Window::place() {
    // The faces at this DPI; those of the DPI before are deleted once no control uses them.
    const std::vector<HFONT> before = makeFaces();
    RECT frame{0, 0, px(kClientWidth), px(kClientHeight)};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(main_, GWL_STYLE)), FALSE,
                             0, dpi_);
    SetWindowPos(main_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    placeControls();
    // The status bar takes the window's width: it is placed before the window grows by the
    // pane, and keeps its place after.
    placeStatusParts();
    placeMemoryIndicator();
    placeGrandTotalIndicator();
    placeSettingsIndicator();
    if (tapePaneShown())
        sizeForTapePane(true);
    for (HFONT font : before) DeleteObject(font);
}

void Win32Window::placeControls() {
    for (const ControlLayout& c : windowLayout()) {
        HWND hwnd = control(c.id);
        if (hwnd == nullptr)
            continue;
        HFONT font = c.kind == ControlKind::Display     ? displayFont_
                     : c.kind == ControlKind::StatusBar ? panelFaces_.front()
                                                        : windowFont_;
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        SetWindowPos(hwnd, nullptr, px(c.left), px(c.top), px(c.width), px(c.height),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

LRESULT CALLBACK Win32Window::procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        self->main_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self != nullptr ? self->handle(message, w, l) : DefWindowProcW(hwnd, message, w, l);
}

LRESULT Win32Window::handle(UINT message, WPARAM w, LPARAM l) {
    if (const auto edge = tapePaneEdgeMessage(message, w, l))
        return *edge;
    switch (message) {
        case WM_COMMAND:
            // From the mouse, the space bar or BM_CLICK. A check box has already toggled
            // itself; the engine owns its value, which the render after the click shows.
            if (HIWORD(w) == BN_CLICKED && isOurs(LOWORD(w)))
                front_.click(static_cast<Control>(LOWORD(w) - kFirstControlId));
            else if (HIWORD(w) == 0 && l == 0)  // a menu's item
                runMenuItem(LOWORD(w));
            return 0;
        case WM_NOTIFY: {
            const auto* notice = reinterpret_cast<const NMHDR*>(l);
            if (notice->hwndFrom == tapeList_ && tapeList_ != nullptr)
                return tapePaneNotice(*notice);
            return DefWindowProcW(main_, message, w, l);
        }
        case WM_CONTEXTMENU:
            openContextMenu(reinterpret_cast<HWND>(w), l);
            return 0;
        case WM_INITMENU:
            // The system menu's items as things stand when it opens.
            if (reinterpret_cast<HMENU>(w) == GetSystemMenu(main_, FALSE))
                showSystemMenuItems();
            return 0;
        case WM_SYSCOMMAND:
            for (std::size_t action = 0; action < actions().size(); ++action) {
                if ((w & 0xFFF0) == systemMenuId(action)) {
                    front_.perform(action);
                    return 0;
                }
            }
            return DefWindowProcW(main_, message, w, l);
        case WM_CTLCOLORSTATIC:
            return colourControl(message, w, l);
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
            if (item->hwndItem != control(Control::StatusBar1) || item->itemID >= kPanelCount)
                return DefWindowProcW(main_, message, w, l);
            paintPanel(*item);
            return TRUE;
        }
        case WM_DPICHANGED: {
            dpi_ = HIWORD(w);
            const auto* suggested = reinterpret_cast<const RECT*>(l);
            SetWindowPos(main_, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            place();
            return 0;
        }
        case WM_SHOWWINDOW:
            // A notice given before the window showed, balloon at the display once it has.
            if (w != FALSE && !notice_.empty())
                PostMessageW(main_, kShowNoticeMessage, 0, 0);
            return DefWindowProcW(main_, message, w, l);
        case kShowNoticeMessage:
            if (!notice_.empty())
                showBalloon();
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(main_, message, w, l);
    }
}

// The colours of a static control (and of the read-only display, which asks as one): the
// layout's where it gives some; the tool strip in the system's face colour; the system's own
// for the rest.
LRESULT Win32Window::colourControl(UINT message, WPARAM w, LPARAM l) {
    auto* dc = reinterpret_cast<HDC>(w);
    const auto from = reinterpret_cast<HWND>(l);
    if ((from == memoryMark_ || from == settingsMark_ || from == grandTotalMark_) &&
        from != nullptr) {
        // In the display's colours, as a part of it.
        SetTextColor(dc, colourRef(kDisplayColours.text));
        SetBkColor(dc, colourRef(kDisplayColours.background));
        return reinterpret_cast<LRESULT>(brushes_[static_cast<std::size_t>(Control::wyswietlacz)]);
    }
    if ((from == tapeLabel_ || from == tapeTitle_) && from != nullptr) {
        SetTextColor(dc, colourRef(kLabelColours.text));
        SetBkColor(dc, colourRef(kLabelColours.background));
        return reinterpret_cast<LRESULT>(windowBrush_);
    }
    const int id = GetDlgCtrlID(from);
    if (!isOurs(id))
        return DefWindowProcW(main_, message, w, l);
    const ControlLayout& c = layoutEntry(static_cast<Control>(id - kFirstControlId));
    if (const auto colours = coloursOf(c.kind)) {
        SetTextColor(dc, colourRef(colours->text));
        SetBkColor(dc, colourRef(colours->background));
        return reinterpret_cast<LRESULT>(brushes_[static_cast<std::size_t>(c.id)]);
    }
    if (c.kind == ControlKind::ToolStrip)
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    return DefWindowProcW(main_, message, w, l);
}

// Only what changed since `before`; everything the first time.
void Win32Window::render(const Screen& screen, const Screen* before) {
    if (before == nullptr || screen.display != before->display)
        SetWindowTextW(control(Control::wyswietlacz), wide(screen.display).c_str());
    for (std::size_t i = 0; i < kPanelCount; ++i) {
        if (before == nullptr || screen.panels[i] != before->panels[i]) {
            panelTexts_[i] = screen.panels[i];
            showPanel(i);
        }
    }
    if (before == nullptr || screen.caption != before->caption)
        SetWindowTextW(main_, wide(screen.caption).c_str());
    if (before == nullptr || screen.tapeOn != before->tapeOn ||
        screen.statisticsMode != before->statisticsMode)
        showChecks(screen);
    showEnabled(screen, before);
    if (before == nullptr || screen.memory != before->memory)
        showMemory(screen);
    if (before == nullptr || settingsIndicatorChanged(*before, screen))
        showSettings(screen);
    // The total's description follows the places and the separator too.
    if (before == nullptr || screen.grandTotal != before->grandTotal ||
        screen.grandTotalCount != before->grandTotalCount || screen.places != before->places ||
        screen.separator != before->separator)
        showGrandTotal(screen);
    if (before == nullptr || screen.openDay != before->openDay)
        showTapePaneTitle(screen);
    // The lines counted anew; rows emptied or replaced are drawn anew whatever their count. The
    // same tape computed again (the kept day shown, or none, the same) keeps its current line.
    const std::size_t lines = front_.tapeLines().size();
    const bool renewed = front_.tapeRows().generation() != tapeRowsGeneration_;
    if (lines != tapeRowsListed_ || renewed)
        showTapeRows(lines, !renewed && lines > tapeRowsListed_,
                     renewed && before != nullptr && screen.openDay == before->openDay);
    // A note written, or every amount in other places or with another separator: the cells
    // shown are asked for again.
    if (before != nullptr &&
        (screen.tapeNotes != before->tapeNotes || screen.places != before->places ||
         screen.rounding != before->rounding || screen.separator != before->separator))
        InvalidateRect(tapeList_, nullptr, FALSE);
}

void Win32Window::showChecks(const Screen& screen) {
    for (Control box : {Control::Check1, Control::Check2}) {
        SendMessageW(control(box), BM_SETCHECK,
                     checkValue(screen, box) == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void Win32Window::showEnabled(const Screen& screen, const Screen* before) {
    for (Control c : allControls()) {
        HWND hwnd = control(c);
        const bool enabled = isEnabled(screen, c);
        if (hwnd != nullptr && (before == nullptr || enabled != isEnabled(*before, c)))
            EnableWindow(hwnd, enabled);
    }
}

void Win32Window::announce(const std::string& text) {
    if (announcer_)
        announcer_(main_, text);
}

void Win32Window::beep() {
    MessageBeep(MB_ICONWARNING);
}

// A balloon at the display (common controls 6); it also goes by itself at the next key the
// display takes or when the focus leaves it. A window not shown yet (a notice of its start) shows
// it once it is on screen.
void Win32Window::showNotice(const std::string& text) {
    notice_ = wide(text);
    if (IsWindowVisible(main_))
        showBalloon();
}

void Win32Window::showBalloon() {
    EDITBALLOONTIP balloon{};
    balloon.cbStruct = sizeof balloon;
    balloon.pszTitle = L"";
    balloon.pszText = notice_.c_str();
    balloon.ttiIcon = TTI_NONE;
    SendMessageW(control(Control::wyswietlacz), EM_SHOWBALLOONTIP, 0,
                 reinterpret_cast<LPARAM>(&balloon));
}

// The display shows one balloon at most: the notice's.
void Win32Window::hideNotice(const std::string& /*text*/) {
    SendMessageW(control(Control::wyswietlacz), EM_HIDEBALLOONTIP, 0, 0);
    notice_.clear();
}

std::string Win32Window::notice() const {
    return narrow(notice_);
}

void Win32Window::setClipboardText(const std::string& text) {
    putClipboardUnicodeText(main_, text);
}

// The clipboard's text, or nothing when it holds none.
std::string Win32Window::clipboardText() {
    return clipboardUnicodeText(main_);
}

}  // namespace rachomat
