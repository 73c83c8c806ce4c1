#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "system/windows_text.h"
#include "win32/win32_window.h"

// The status bar: four owner-drawn parts, each text in the face it fits in or cut with its whole
// text in the part's tooltip (frontend/presentation.h decides; here texts are measured), and
// read by other programs as the whole texts.
namespace rachomat {
namespace {

// Answers a question about a status panel's text (SB_GETTEXT, SB_GETTEXTLENGTH): its length
// and plain type, the text copied into `buffer` when one is given.
template <typename Char>
LRESULT answerText(const std::basic_string<Char>& text, LPARAM buffer) {
    if (buffer != 0)
        std::memcpy(reinterpret_cast<Char*>(buffer), text.c_str(),
                    (text.size() + 1) * sizeof(Char));
    return MAKELRESULT(text.size(), 0);
}

}  // namespace

// The status panels are drawn here, each in the face its text fits in (WM_DRAWITEM), and have a
// tooltip each over their part, with the whole text when it had to be cut.
void Win32Window::addPanelTips() {
    HWND bar = control(Control::StatusBar1);
    SetWindowSubclass(bar, statusBarProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
    for (std::size_t i = 0; i < kPanelCount; ++i) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_SUBCLASS;
        tool.hwnd = bar;
        tool.uId = i;
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// The parts at their widths for this DPI, their tooltips over them, their texts fitted anew.
void Win32Window::placeStatusParts() {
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
        SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
        showPanel(i);
    }
}

// The gap between a panel's text and its part's border, on either side.
int Win32Window::panelTextMargin() const {
    return MulDiv(3, static_cast<int>(dpi_), 96);
}

void Win32Window::fitPanel(std::size_t panel, int room) {
    HWND bar = control(Control::StatusBar1);
    HDC dc = GetDC(bar);
    const HGDIOBJ original = GetCurrentObject(dc, OBJ_FONT);
    const auto faceOf = [&](double pixels) {
        return static_cast<std::size_t>(panelSizes_.nominal - pixels);
    };
    const MeasureText measure = [&](const std::string& text, double pixels) {
        SelectObject(dc, panelFaces_[faceOf(pixels)]);
        const std::wstring chars = wide(text);
        SIZE size{};
        GetTextExtentPoint32W(dc, chars.c_str(), static_cast<int>(chars.size()), &size);
        return Extent{size.cx, size.cy};
    };
    // Only the width counts: the bar is as tall as its nominal face needs.
    const PanelText fitted = fitPanelText(
        panelTexts_[panel], {room, std::numeric_limits<int>::max()}, panelSizes_, measure);
    SelectObject(dc, original);
    ReleaseDC(bar, dc);
    PanelFit fit{wide(fitted.text), faceOf(fitted.size),
                 fitted.tooltip ? wide(panelTexts_[panel]) : std::wstring(), room};
    if (fit.tip != fits_[panel].tip) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = bar;
        tool.uId = panel;
        tool.lpszText = fit.tip.data();
        SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    fits_[panel] = std::move(fit);
}

// The part is drawn by this window (owner-drawn) in the face its text fits in; the status bar
// keeps no text of it, so it answers questions about its texts from `panelTexts_`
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
    if (room.right - room.left != fits_[item.itemID].room)
        fitPanel(item.itemID, room.right - room.left);
    const PanelFit& fit = fits_[item.itemID];
    const HGDIOBJ original = SelectObject(item.hDC, panelFaces_[fit.face]);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(item.hDC, fit.text.c_str(), static_cast<int>(fit.text.size()), &room,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(item.hDC, original);
    painted_[item.itemID] = {fit.text, panelFaces_[fit.face], room.right - room.left};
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
            return answerText(wide(panelTexts_[panel]), message == SB_GETTEXTW ? l : 0);
        case SB_GETTEXTA:
        case SB_GETTEXTLENGTHA:
            if (panel >= kPanelCount)
                break;
            return answerText(narrow(wide(panelTexts_[panel]), CP_ACP, "?"),
                              message == SB_GETTEXTA ? l : 0);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(wide(panelTexts_[0]).size());
        case WM_GETTEXT: {
            const std::wstring text = wide(panelTexts_[0]);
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

}  // namespace rachomat
