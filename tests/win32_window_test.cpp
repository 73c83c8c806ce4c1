// The Windows window made in the test's own process, with an announcer that records what a
// screen reader would be told. Clicks arrive as the system delivers them (BM_CLICK, as the mouse
// and the space bar make them, or the WM_COMMAND they end in), keys as the message loop hands
// them to translateKey; after each the window must show and say what the recording window
// shows and says for the same keys. The status panels fit their parts at 96 and 144 DPI, cut
// with the whole text in a tooltip where they must be. Then the look-up of UI Automation's
// notification event: raised through a stand-in module that keeps the call
// (tests/fake_uia.cpp), and absent where the module or the function is. The tape pane: shown
// and hidden by Ctrl+T, the menus and the system menu, kept in the registry; its table of rows
// and days with their tips and the sentences a screen reader names them by, the widest cells
// whole at every DPI; recall, copy, notes written in place and clearing undone; its edge dragged
// wider; and the memory's indicator. The days kept ("Poprzednie taśmy"): the dialog answered from
// within its own loop, a day opened read-only in the pane under its title, removed after the
// question, a damaged one never opened; and a second window of a session, which keeps nothing.
// Check and correct in the pane: its current cell moved with Left and Right and heard, a keyed
// amount corrected in place, deleted, or one inserted through "Wstaw pozycję", as behind the
// recording window; a refusal's box; Ctrl+Z and Ctrl+Y.
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>
#include <winspool.h>

#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "frontend/layout.h"
#include "session/day_files.h"
#include "session/session_io.h"
#include "session/session_text.h"
#include "system/windows_text.h"
#include "tests/fake_uia.h"
#include "tests/session.h"
#include "tests/temp_dir.h"
#include "tests/win32_compare.h"
#include "win32/announcer.h"
#include "win32/clipboard.h"
#include "win32/win32_window.h"

namespace rachomat::test {
namespace {

std::string textOf(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), int(text.size()))));
    return narrow(text);
}

// What the thread needs before a window: COM (the names for screen readers) and the classes of
// the common controls (the status bar). First of every fixture, so it outlives the window.
struct ThreadSetUp {
    ThreadSetUp() {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
    }
    ~ThreadSetUp() { CoUninitialize(); }
    ThreadSetUp(const ThreadSetUp&) = delete;
    ThreadSetUp& operator=(const ThreadSetUp&) = delete;
};

// Ctrl and Shift as GetKeyState reports them to the window, up again at the end of a scope.
class Modifiers {
  public:
    Modifiers(bool ctrl, bool shift) { set(ctrl, shift); }
    ~Modifiers() { set(false, false); }
    Modifiers(const Modifiers&) = delete;
    Modifiers& operator=(const Modifiers&) = delete;

  private:
    static void set(bool ctrl, bool shift) {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_CONTROL] = keys[VK_LCONTROL] = ctrl ? 0x80 : 0;
        keys[VK_SHIFT] = keys[VK_LSHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(keys);
    }
};

// How a click reaches the window.
enum class Way { ButtonClick, Command };

std::wstring settingsKey() {
    return L"Software\\" + wide(kSettingsOrganization) + L"\\" + wide(kSettingsApplication);
}

// The pane's setting as kept in the registry (whether it shows, or another), or nothing.
std::optional<DWORD> paneSetting(const char* name = kTapePaneShownSetting) {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, settingsKey().c_str(), wide(name).c_str(), RRF_RT_REG_DWORD,
                     nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

// Every window starts as on a first run: the pane hidden, as no setting says otherwise.
struct FirstRun {
    FirstRun() {
        for (const char* name :
             {kTapePaneShownSetting, kTapePaneWidthSetting, kDecimalPlacesSetting, kRoundingSetting,
              kVatRateSetting, kRememberSessionSetting})
            RegDeleteKeyValueW(HKEY_CURRENT_USER, settingsKey().c_str(), wide(name).c_str());
        // No session of an earlier run either.
        DeleteFileW(wide(session_io::defaultSessionFile()).c_str());
    }
};

// The real window beside a recording window given the same keys. Its announcer records into
// `heard` unless another one is given.
class Calculators {
  public:
    explicit Calculators(Announcer announcer = {})
        : window(
              GetModuleHandleW(nullptr),
              announcer ? std::move(announcer) : [this](HWND to, const std::string& text) {
                  EXPECT_EQ(to, window.handle()) << "announced for another window";
                  heard.push_back(text);
              }) {}

    void click(Control c, Way way) {
        HWND hwnd = window.control(c);
        if (way == Way::ButtonClick) {
            SendMessageW(hwnd, BM_CLICK, 0, 0);
        } else {
            SendMessageW(window.handle(), WM_COMMAND,
                         MAKEWPARAM(kFirstControlId + static_cast<int>(c), BN_CLICKED),
                         reinterpret_cast<LPARAM>(hwnd));
        }
    }

    void press(const std::string& keys, Way way = Way::ButtonClick) {
        for (Control c : keysOf(keys)) {
            click(c, way);
            expected.front.click(c);
        }
    }

    // The message as the message loop takes it from the queue, aimed at the display.
    bool send(UINT message, WPARAM w) {
        MSG m{};
        m.hwnd = window.control(Control::wyswietlacz);
        m.message = message;
        m.wParam = w;
        m.lParam = 1;
        return window.translateKey(m);
    }

    std::string display() const { return textOf(window.control(Control::wyswietlacz)); }

    std::string panel(std::size_t i) const {
        HWND bar = window.control(Control::StatusBar1);
        const auto length = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, i, 0));
        std::wstring text(length + 1u, L'\0');
        SendMessageW(bar, SB_GETTEXTW, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(length);
        return narrow(text);
    }

    // Everything the window shows and has said, against the recording window.
    void compare(const std::string& after) const {
        SCOPED_TRACE("after " + after);
        EXPECT_EQ(display(), expected.window.display);
        for (std::size_t i = 0; i < kPanelCount; ++i)
            EXPECT_EQ(panel(i), expected.window.panels[i]) << "panel " << i + 1;
        EXPECT_EQ(textOf(window.handle()), expected.window.caption);
        expectControlsAsRecorded(expected.window, [&](Control c) { return window.control(c); });
        EXPECT_EQ(heard, expected.window.announced);
    }

    // A key stroke with Ctrl held, on both calculators.
    bool ctrl(char letter, HWND to = nullptr) {
        KeyStroke stroke;
        stroke.ctrl = true;
        stroke.letter = letter;
        expected.front.key(stroke);
        const Modifiers held(true, false);
        return sendTo(to != nullptr ? to : window.control(Control::wyswietlacz), WM_KEYDOWN,
                      static_cast<WPARAM>(letter));
    }

    bool sendTo(HWND to, UINT message, WPARAM w) {
        MSG m{};
        m.hwnd = to;
        m.message = message;
        m.wParam = w;
        m.lParam = 1;
        return window.translateKey(m);
    }

    ThreadSetUp thread;
    SessionFolder folder;
    FirstRun firstRun;
    std::vector<std::string> heard;
    Win32Window window;
    Session expected;
};

struct HeardCase {
    const char* keys;
    std::vector<std::string> heard;
};

const HeardCase kHeardCases[] = {
    {"12 + 3 =", {"15"}},
    {"9 sqr", {"3"}},
    {"Check2", {"Tryb statystyczny"}},
    {"Check2 Check2", {"Tryb statystyczny", "Tryb normalny"}},
    {"2 + 3 + 4 =", {"5", "9"}},  // an operator key speaks its chained step
    {"12 + 3", {}},               // digits and a first operator say nothing
    {"5 srednia", {}},            // a disabled key does nothing
    {"Check2 4 ZATW 8 ZATW srednia", {"Tryb statystyczny", "6"}},
    {"2 +/- x2", {"-2", "4"}},
};

TEST(Win32WindowInProcess, SaysAfterEachClickWhatTheRecordingWindowSays) {
    for (Way way : {Way::ButtonClick, Way::Command}) {
        for (const HeardCase& c : kHeardCases) {
            SCOPED_TRACE(std::string(c.keys) +
                         (way == Way::ButtonClick ? " (BM_CLICK)" : " (WM_COMMAND)"));
            Calculators calculators;
            calculators.compare("start");
            calculators.press(c.keys, way);
            EXPECT_EQ(calculators.heard, c.heard);
            calculators.compare(c.keys);
        }
    }
}

// The display trimmed after equals, the result after a function key, the mode after its check
// box: each announcement as it reaches the announcer.
TEST(Win32WindowInProcess, AnnouncesTheNews) {
    Calculators calculators;
    calculators.press("12 + 3 =");
    EXPECT_EQ(calculators.display(), " 15");
    ASSERT_EQ(calculators.heard, std::vector<std::string>{"15"});
    calculators.press("CE 9 sqr");
    EXPECT_EQ(calculators.heard.back(), "3");
    calculators.press("Check2");
    EXPECT_EQ(calculators.heard.back(), "Tryb statystyczny");
    EXPECT_EQ(SendMessageW(calculators.window.control(Control::Check2), BM_GETCHECK, 0, 0),
              BST_CHECKED);
    calculators.compare("Check2");
}

TEST(Win32WindowInProcess, TypedAndNamedKeys) {
    Calculators calculators;
    // Characters come as WM_CHAR; the key down of a character key is left to the layout.
    EXPECT_FALSE(calculators.send(WM_KEYDOWN, '1'));
    for (char ch : std::string("12+3"))
        EXPECT_TRUE(calculators.send(WM_CHAR, static_cast<WPARAM>(ch))) << ch;
    calculators.expected.press("12 + 3");
    calculators.compare("typed 12+3");
    EXPECT_TRUE(calculators.send(WM_KEYDOWN, VK_RETURN));
    calculators.expected.press("=");
    calculators.compare("Enter");
    EXPECT_EQ(calculators.display(), " 15");
    EXPECT_EQ(calculators.heard, std::vector<std::string>{"15"});

    // Esc on a number being typed takes only it, and the sum goes on; Esc again clears all.
    for (char ch : std::string("+999")) calculators.send(WM_CHAR, static_cast<WPARAM>(ch));
    calculators.expected.press("+ 999");
    EXPECT_TRUE(calculators.send(WM_KEYDOWN, VK_ESCAPE));
    calculators.expected.press("CE");
    calculators.compare("Esc on 999");
    EXPECT_EQ(calculators.display(), "0");
    EXPECT_EQ(calculators.panel(2), "dodawanie");
    for (char ch : std::string("5")) calculators.send(WM_CHAR, static_cast<WPARAM>(ch));
    EXPECT_TRUE(calculators.send(WM_KEYDOWN, VK_RETURN));
    calculators.expected.press("5 =");
    EXPECT_EQ(calculators.display(), " 20");
    // F9 is the sign key.
    EXPECT_TRUE(calculators.send(WM_KEYDOWN, VK_F9));
    calculators.expected.press("+/-");
    EXPECT_EQ(calculators.display(), "-20");
    calculators.compare("F9");
    EXPECT_TRUE(calculators.send(WM_KEYDOWN, VK_ESCAPE));
    calculators.expected.press("CE");
    EXPECT_EQ(calculators.display(), " 0");
    EXPECT_EQ(calculators.panel(2), "");
    for (char ch : std::string("123")) calculators.send(WM_CHAR, static_cast<WPARAM>(ch));
    calculators.expected.press("123");
    EXPECT_TRUE(calculators.send(WM_KEYDOWN, VK_BACK));
    EXPECT_TRUE(calculators.send(WM_CHAR, '\b')) << "the character of Backspace is swallowed";
    calculators.expected.front.backspace();
    calculators.compare("123 and Backspace");
    // Delete clears only the number being typed: the addition goes on with the next one.
    for (char ch : std::string("+4")) calculators.send(WM_CHAR, static_cast<WPARAM>(ch));
    calculators.expected.press("+ 4");
    EXPECT_TRUE(calculators.send(WM_KEYDOWN, VK_DELETE));
    calculators.expected.front.clearEntry();
    calculators.compare("Delete");
    EXPECT_EQ(calculators.display(), "0");
    EXPECT_EQ(calculators.panel(0), "12") << "the first number stays";
    calculators.send(WM_CHAR, '5');
    EXPECT_TRUE(calculators.send(WM_KEYDOWN, VK_RETURN));
    calculators.expected.press("5 =");
    calculators.compare("5 and Enter after Delete");
    EXPECT_EQ(calculators.display(), " 17");

    // Not the calculator's: no such key, a character beyond ASCII, another window's message.
    EXPECT_FALSE(calculators.send(WM_CHAR, 'z'));
    EXPECT_FALSE(calculators.send(WM_CHAR, 'Q'));    // the function letters are lower case
    EXPECT_FALSE(calculators.send(WM_CHAR, 0x105));  // ą
    EXPECT_FALSE(calculators.send(WM_KEYDOWN, VK_F5));
    MSG elsewhere{};
    elsewhere.message = WM_CHAR;
    elsewhere.wParam = '7';
    EXPECT_FALSE(calculators.window.translateKey(elsewhere));
    {
        const Modifiers shift(false, true);
        EXPECT_FALSE(calculators.send(WM_KEYDOWN, VK_BACK)) << "Shift+Backspace";
    }
    calculators.compare("keys of no control");
}

TEST(Win32WindowInProcess, CopyAndPaste) {
    Calculators calculators;
    calculators.press("12 . 5 +/-");
    {
        const Modifiers ctrl(true, false);
        EXPECT_TRUE(calculators.send(WM_KEYDOWN, 'C'));
    }
    EXPECT_EQ(clipboardUnicodeText(nullptr), "-12.5");

    ASSERT_TRUE(putClipboardUnicodeText(calculators.window.handle(), " 2,5 "));
    calculators.expected.window.clipboard = " 2,5 ";
    {
        const Modifiers ctrl(true, false);
        EXPECT_TRUE(calculators.send(WM_KEYDOWN, 'V'));
    }
    calculators.expected.front.paste();
    calculators.compare("Ctrl+V of 2,5");

    // Not a number: refused with a beep, and said.
    ASSERT_TRUE(putClipboardUnicodeText(calculators.window.handle(), "dwa"));
    calculators.expected.window.clipboard = "dwa";
    {
        const Modifiers ctrl(true, false);
        EXPECT_TRUE(calculators.send(WM_KEYDOWN, 'V'));
        EXPECT_FALSE(calculators.send(WM_KEYDOWN, 'A')) << "Ctrl+A";
    }
    calculators.expected.front.paste();
    ASSERT_FALSE(calculators.heard.empty());
    EXPECT_EQ(calculators.heard.back(), refusalText(Refusal::NotANumber).text);
    calculators.compare("Ctrl+V of a word");
    {
        const Modifiers ctrlShift(true, true);
        EXPECT_FALSE(calculators.send(WM_KEYDOWN, 'V')) << "Ctrl+Shift+V";
    }
}

// The widest number a panel is given.
constexpr char kLongNumber[] = "-1.23456789012345E+19";

std::wstring tooltipOf(const Calculators& calculators, std::size_t panel) {
    wchar_t text[256] = L"";
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = calculators.window.control(Control::StatusBar1);
    tool.uId = panel;
    tool.lpszText = text;
    SendMessageW(calculators.window.tooltips(), TTM_GETTEXTW, std::size(text),
                 reinterpret_cast<LPARAM>(&tool));
    return text;
}

RECT tooltipRect(const Calculators& calculators, std::size_t panel) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = calculators.window.control(Control::StatusBar1);
    tool.uId = panel;
    EXPECT_TRUE(SendMessageW(calculators.window.tooltips(), TTM_GETTOOLINFOW, 0,
                             reinterpret_cast<LPARAM>(&tool)))
        << "no tooltip over panel " << panel + 1;
    return tool.rect;
}

int widthOf(HDC dc, HFONT face, const std::wstring& text) {
    const HGDIOBJ original = SelectObject(dc, face);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, original);
    return size.cx;
}

// How the window's panels look once painted at `dpi`, the window told of it as when it is moved
// to a monitor of that DPI: each drawn text in bold Comic Sans of 7 to 9 points at that DPI
// within the room it had; the largest such face that the whole text fits in, or else the
// smallest with the text cut in the middle and the whole text in the part's tooltip. What other
// programs read of a panel is always its whole text.
void expectPanelsFit(Calculators& calculators, UINT dpi,
                     const std::array<std::string, kPanelCount>& wholes) {
    SCOPED_TRACE(std::to_string(dpi) + " DPI");
    HWND bar = calculators.window.control(Control::StatusBar1);
    RECT suggested{};
    GetWindowRect(calculators.window.handle(), &suggested);
    SendMessageW(calculators.window.handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const int smallest = MulDiv(7, static_cast<int>(dpi), 72);
    const int nominal = MulDiv(9, static_cast<int>(dpi), 72);
    HDC dc = GetDC(bar);
    for (std::size_t i = 0; i < kPanelCount; ++i) {
        SCOPED_TRACE("panel " + std::to_string(i + 1) + ": " + wholes[i]);
        const std::wstring whole = wide(wholes[i]);
        const Win32Window::PaintedPanel& painted = calculators.window.paintedPanel(i);
        LOGFONTW face{};
        if (GetObjectW(painted.face, sizeof face, &face) != int(sizeof face)) {
            ADD_FAILURE() << "painted in no face";
            continue;
        }
        EXPECT_STREQ(face.lfFaceName, L"Comic Sans MS");
        EXPECT_EQ(face.lfWeight, FW_BOLD);
        const int pixels = -face.lfHeight;
        EXPECT_GE(pixels, smallest) << "a face under 7 points";
        EXPECT_LE(pixels, nominal);

        RECT part{};
        SendMessageW(bar, SB_GETRECT, i, reinterpret_cast<LPARAM>(&part));
        EXPECT_LE(painted.room, part.right - part.left);
        EXPECT_GT(painted.room, (part.right - part.left) * 3 / 4) << "room taken for nothing";
        EXPECT_LE(widthOf(dc, painted.face, painted.text), painted.room) << "drawn too wide";
        const RECT tipped = tooltipRect(calculators, i);
        EXPECT_TRUE(EqualRect(&part, &tipped)) << "tooltip off its part";

        if (painted.text == whole) {
            EXPECT_EQ(tooltipOf(calculators, i), L"") << "a tooltip for a whole text";
            if (pixels < nominal) {
                // The face a pixel larger was too small for it.
                const HFONT larger =
                    CreateFontW(-(pixels + 1), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                                DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                CLEARTYPE_QUALITY, DEFAULT_PITCH, L"Comic Sans MS");
                EXPECT_GT(widthOf(dc, larger, whole), painted.room) << "smaller than it needs";
                DeleteObject(larger);
            }
        } else {
            EXPECT_EQ(pixels, smallest) << "cut before the smallest face was tried";
            EXPECT_GT(widthOf(dc, painted.face, whole), painted.room) << "cut, but fits whole";
            // Both ends of the whole text, with one ellipsis between them for the middle.
            const std::size_t mark = painted.text.find(L'\u2026');
            EXPECT_NE(mark, std::wstring::npos) << narrow(painted.text);
            const std::wstring head = painted.text.substr(0, mark);
            const std::wstring tail =
                mark == std::wstring::npos ? L"" : painted.text.substr(mark + 1);
            EXPECT_LT(head.size() + tail.size(), whole.size());
            EXPECT_EQ(whole.substr(0, head.size()), head);
            EXPECT_EQ(whole.substr(whole.size() - tail.size()), tail);
            EXPECT_LE(tail.size(), head.size());
            EXPECT_GE(tail.size() + 1, head.size()) << "not cut in the middle";
            EXPECT_EQ(tooltipOf(calculators, i), whole);
        }
        EXPECT_EQ(calculators.panel(i), wholes[i]) << "read as cut";
    }
    ReleaseDC(bar, dc);
    EXPECT_EQ(textOf(bar), wholes[0]) << "the status bar's own text is its first panel's";
}

// The panels painted cut, by their numbers.
std::vector<std::size_t> cutPanels(const Calculators& calculators) {
    std::vector<std::size_t> cut;
    for (std::size_t i = 0; i < kPanelCount; ++i) {
        if (calculators.window.paintedPanel(i).text.find(L'\u2026') != std::wstring::npos)
            cut.push_back(i + 1);
    }
    return cut;
}

TEST(Win32WindowInProcess, StatusPanelsFitTheirPartsAtEveryDpi) {
    Calculators calculators;
    ShowWindow(calculators.window.handle(), SW_SHOWNOACTIVATE);
    UpdateWindow(calculators.window.handle());

    // The long number pasted, then put in the memory panel by an operator key and in the
    // result panel by equals.
    ASSERT_TRUE(putClipboardUnicodeText(calculators.window.handle(), "-1.23456789012345E19"));
    calculators.expected.window.clipboard = "-1.23456789012345E19";
    {
        const Modifiers ctrl(true, false);
        EXPECT_TRUE(calculators.send(WM_KEYDOWN, 'V'));
    }
    calculators.expected.front.paste();
    calculators.press("+ 0 =");
    calculators.compare("the long number pasted, + 0 =");
    const auto& panels = calculators.expected.window.panels;
    EXPECT_EQ(panels[0], kLongNumber);
    EXPECT_EQ(panels[1], kLongNumber);
    for (UINT dpi : {96u, 144u, 96u}) {
        expectPanelsFit(calculators, dpi, panels);
        EXPECT_EQ(cutPanels(calculators), (std::vector<std::size_t>{1, 2})) << dpi << " DPI";
    }

    // Every panel, the operation's and the mode's too, as no key fills them.
    Screen longest = calculators.expected.screen();
    longest.panels.fill(kLongNumber);
    calculators.window.render(longest, &calculators.expected.screen());
    for (UINT dpi : {144u, 96u}) {
        expectPanelsFit(calculators, dpi, longest.panels);
        EXPECT_EQ(cutPanels(calculators), (std::vector<std::size_t>{1, 2, 3, 4})) << dpi << " DPI";
    }

    // Texts that fit whole in the nominal face, whole in a smaller one, and only cut.
    Screen texts = longest;
    texts.panels = {"Normalny", "0.333333333333", "-1.2345678901234", "123456789012345678901234"};
    calculators.window.render(texts, &longest);
    for (UINT dpi : {96u, 144u}) {
        expectPanelsFit(calculators, dpi, texts.panels);
        const auto pixels = [&](std::size_t panel) {
            LOGFONTW face{};
            GetObjectW(calculators.window.paintedPanel(panel).face, sizeof face, &face);
            return -face.lfHeight;
        };
        EXPECT_EQ(calculators.window.paintedPanel(0).text, L"Normalny");
        EXPECT_EQ(pixels(0), MulDiv(9, static_cast<int>(dpi), 72));
        EXPECT_EQ(calculators.window.paintedPanel(1).text, L"0.333333333333");
        EXPECT_LT(pixels(1), MulDiv(9, static_cast<int>(dpi), 72));
        EXPECT_EQ(cutPanels(calculators), std::vector<std::size_t>{4});
    }
    // Back to the engine's screen: the panels that fit again have no tooltip text.
    calculators.window.render(calculators.expected.screen(), &texts);
    expectPanelsFit(calculators, 96, panels);
    EXPECT_EQ(cutPanels(calculators), (std::vector<std::size_t>{1, 2}));
}

// Where each control of the window is, in its client area.
std::vector<RECT> controlRects(const Win32Window& window) {
    std::vector<RECT> rects;
    for (const ControlLayout& c : windowLayout()) {
        RECT rect{};
        if (HWND hwnd = window.control(c.id)) {
            GetWindowRect(hwnd, &rect);
            MapWindowPoints(nullptr, window.handle(), reinterpret_cast<POINT*>(&rect), 2);
        }
        rects.push_back(rect);
    }
    return rects;
}

bool sameRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto& x, auto& y) {
               return EqualRect(&x, &y) != FALSE;
           });
}

// Shown by the window, whether or not the window itself is on screen.
bool isShown(HWND hwnd) {
    return (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

int descendants(HWND hwnd) {
    int count = 0;
    EnumChildWindows(
        hwnd, [](HWND, LPARAM l) { return ++*reinterpret_cast<int*>(l), TRUE; },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

int windowWidth(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return rect.right - rect.left;
}

// The texts of a menu's items, "" for a separator.
std::vector<std::string> menuTexts(HMENU menu) {
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[128] = L"";
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_STRING | MIIM_FTYPE;
        item.dwTypeData = text;
        item.cch = std::size(text);
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item);
        texts.push_back((item.fType & MFT_SEPARATOR) != 0 ? "" : narrow(text));
    }
    return texts;
}

// A menu's texts as the front end gives them (a separator's is empty), a submenu's items by
// the submenu's title alone.
std::vector<std::string> expectedTexts(const std::vector<MenuEntry>& entries) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].submenu.empty())
            texts.push_back(entries[i].text);
        else if (i == 0 || entries[i - 1].submenu != entries[i].submenu)
            texts.push_back(entries[i].submenu);
    }
    return texts;
}

TEST(Win32TapePane, CtrlTShowsAndHidesItAndTheRegistryKeepsIt) {
    Calculators calculators;
    HWND main = calculators.window.handle();
    ASSERT_EQ(GetDpiForWindow(main), 96u);
    const int width = windowWidth(main);
    const std::vector<RECT> rects = controlRects(calculators.window);
    EXPECT_FALSE(calculators.window.tapePaneShown());
    EXPECT_FALSE(isShown(calculators.window.tapePane()));
    EXPECT_EQ(menuTexts(GetSystemMenu(main, FALSE)).front(), "Pokaż taśmę\tCtrl+T");

    EXPECT_TRUE(calculators.ctrl('T'));
    EXPECT_TRUE(calculators.window.tapePaneShown());
    EXPECT_TRUE(isShown(calculators.window.tapePane()));
    EXPECT_EQ(windowWidth(main), width + kTapePaneWidth / kTwipsPerPixel);
    EXPECT_TRUE(sameRects(controlRects(calculators.window), rects)) << "a control moved";
    RECT pane{};
    GetWindowRect(calculators.window.tapePane(), &pane);
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&pane), 2);
    EXPECT_GE(pane.left, kClientWidth / kTwipsPerPixel) << "the pane over the keypad";
    EXPECT_EQ(paneSetting(), std::optional<DWORD>(1));
    EXPECT_EQ(menuTexts(GetSystemMenu(main, FALSE)).front(), "Ukryj taśmę\tCtrl+T");
    EXPECT_EQ(textOf(calculators.window.tapePane()), kTapePaneName);
    {
        // The next run starts with the pane shown.
        Win32Window next(GetModuleHandleW(nullptr), [](HWND, const std::string&) {});
        EXPECT_TRUE(next.tapePaneShown());
        EXPECT_EQ(windowWidth(next.handle()), width + kTapePaneWidth / kTwipsPerPixel);
    }

    // The system menu's item, as WM_SYSCOMMAND brings it, hides it again.
    SendMessageW(main, WM_SYSCOMMAND, systemMenuId(actionOf(WindowAction::ToggleTapePane)), 0);
    EXPECT_FALSE(calculators.window.tapePaneShown());
    EXPECT_FALSE(isShown(calculators.window.tapePane()));
    EXPECT_EQ(windowWidth(main), width);
    EXPECT_TRUE(sameRects(controlRects(calculators.window), rects)) << "a control moved";
    EXPECT_EQ(paneSetting(), std::optional<DWORD>(0));
    EXPECT_EQ(menuTexts(GetSystemMenu(main, FALSE)).front(), "Pokaż taśmę\tCtrl+T");
    calculators.compare("Ctrl+T, the system menu's item");
}

TEST(Win32TapePane, ContextMenusHaveTheirItems) {
    Calculators calculators;
    HMENU menu = calculators.window.makeContextMenu(calculators.window.handle());
    const std::vector<std::string> texts = menuTexts(menu);
    DestroyMenu(menu);
    EXPECT_EQ(texts, expectedTexts(calculators.expected.front.menu(kWindowMenu)));
    ASSERT_EQ(texts.size(), 30u);
    EXPECT_EQ(texts[0], "Pokaż taśmę\tCtrl+T");
    EXPECT_EQ(texts[1], "");
    EXPECT_EQ(texts[16], "Logika");
    EXPECT_EQ(texts[18], "Podsuma\tCtrl+Enter");
    EXPECT_EQ(texts[20], "Drukuj taśmę…\tCtrl+Shift+P");
    EXPECT_EQ(texts[21], "Zapisz taśmę jako…\tCtrl+Shift+S");
    EXPECT_EQ(texts[23], "Cofnij\tCtrl+Z");
    EXPECT_EQ(texts[24], "Ponów\tCtrl+Y");
    EXPECT_EQ(texts[25], "Nowa sesja");
    EXPECT_EQ(texts[26], "");
    EXPECT_EQ(texts[27], "Poprzednie taśmy…");
    EXPECT_EQ(texts[28], "Wróć do bieżącej taśmy");
    EXPECT_EQ(texts[29], "Pamiętaj sesję");
    // The pane's: correcting a row and its note apart from the rest, clearing the tape beside
    // undo and redo.
    menu = calculators.window.makeContextMenu(calculators.window.tapePane());
    EXPECT_EQ(
        menuTexts(menu),
        (std::vector<std::string>{
            "Kopiuj\tCtrl+C", "Popraw\tF2", "Usuń pozycję\tDelete", "Wstaw pozycję…\tInsert",
            "Opis…\tF2", "", "Drukuj taśmę…\tCtrl+Shift+P", "Zapisz taśmę jako…\tCtrl+Shift+S", "",
            "Cofnij\tCtrl+Z", "Ponów\tCtrl+Y", "Wyczyść taśmę", "Nowa sesja", "",
            "Poprzednie taśmy…", "Wróć do bieżącej taśmy", "Pamiętaj sesję"}));
    EXPECT_NE(GetMenuState(menu, 5, MF_BYPOSITION) & MF_SEPARATOR, 0u);
    DestroyMenu(menu);

    // Its first item, chosen, shows the pane; then the menu offers to hide it.
    SendMessageW(calculators.window.handle(), WM_COMMAND,
                 kMenuFirstId + actionOf(WindowAction::ToggleTapePane), 0);
    EXPECT_TRUE(calculators.window.tapePaneShown());
    menu = calculators.window.makeContextMenu(calculators.window.control(Control::rownasie));
    EXPECT_EQ(menuTexts(menu).front(), "Ukryj taśmę\tCtrl+T");
    DestroyMenu(menu);
    // A memory item runs its command: MS of 7, then MR after CE.
    calculators.press("7");
    SendMessageW(calculators.window.handle(), WM_COMMAND,
                 kMenuFirstId + actionOf(Command::MemoryStore), 0);
    calculators.expected.front.run(Command::MemoryStore);
    calculators.press("CE");
    SendMessageW(calculators.window.handle(), WM_COMMAND,
                 kMenuFirstId + actionOf(Command::MemoryRecall), 0);
    calculators.expected.front.run(Command::MemoryRecall);
    EXPECT_EQ(calculators.display(), calculators.expected.window.display);
    EXPECT_EQ(calculators.expected.screen().memory, "7");
    calculators.compare("MS and MR from the menu");
    calculators.ctrl('T');
}

// The texts an enhanced metafile recorded, in order, with where each was drawn.
struct DrawnText {
    std::string text;
    POINTL at;
};

std::vector<DrawnText> textsOf(HENHMETAFILE metafile) {
    std::vector<DrawnText> texts;
    EnumEnhMetaFile(
        nullptr, metafile,
        [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM l) -> int {
            if (record->iType == EMR_EXTTEXTOUTW) {
                const auto* out = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
                const auto* chars = reinterpret_cast<const wchar_t*>(
                    reinterpret_cast<const BYTE*>(record) + out->emrtext.offString);
                reinterpret_cast<std::vector<DrawnText>*>(l)->push_back(
                    {narrow(std::wstring(chars, out->emrtext.nChars)), out->emrtext.ptlReference});
            }
            return 1;
        },
        &texts, nullptr);
    return texts;
}

// A cell's text as the list gives it to anyone who asks; column 0 is the line's sentence, what a
// screen reader names the line by, and the front end's columns follow.
std::string cellOf(HWND list, int line, int column) {
    wchar_t text[512] = L"";
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = std::size(text);
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(line),
                 reinterpret_cast<LPARAM>(&item));
    return narrow(text);
}

using Cells = std::vector<std::string>;  // a line's cells, as kTapeColumns orders them

// The lines as the list shows them, the cells of its columns after the sentence's.
std::vector<Cells> listedLines(HWND list, std::size_t columns = kTapeColumns.size()) {
    std::vector<Cells> lines;
    const auto count = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    for (int line = 0; line < count; ++line) {
        Cells cells;
        for (std::size_t c = 0; c < columns; ++c)
            cells.push_back(cellOf(list, line, static_cast<int>(c) + 1));
        lines.push_back(cells);
    }
    return lines;
}

// The lines as a front end gives them.
std::vector<Cells> linesOf(const Frontend& front) {
    std::vector<Cells> lines;
    for (std::size_t line = 0; line < front.tapeLines().size(); ++line) {
        Cells cells;
        for (const TapeColumnLook& look : kTapeColumns)
            cells.push_back(front.tapeCell(line, look.column));
        lines.push_back(cells);
    }
    return lines;
}

void selectRows(HWND list, std::initializer_list<int> rows) {
    LVITEMW none{};
    none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    for (int row : rows) {
        LVITEMW item{};
        item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
    }
}

// A double click where the list's line has a column's cell, as the mouse makes it.
void doubleClick(HWND list, int line, int column) {
    RECT cell{};
    cell.top = column;
    cell.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(line),
                 reinterpret_cast<LPARAM>(&cell));
    const LPARAM at = MAKELPARAM(cell.left + 4, (cell.top + cell.bottom) / 2);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
    SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
}

constexpr int kNumberColumn = 1;
constexpr int kAmountColumn = 2;
constexpr int kNoteColumn = 4;

TEST(Win32TapePane, RowsRecalledCopiedAndCleared) {
    Calculators calculators;
    HWND list = calculators.window.tapePane();
    ShowWindow(calculators.window.handle(), SW_SHOW);
    calculators.ctrl('T');
    calculators.press("12 * 3");
    calculators.ctrl('P');
    calculators.press("5 * 4 =");
    const std::vector<Cells> lines = listedLines(list);
    EXPECT_EQ(lines, linesOf(calculators.expected.front));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], (Cells{"1", "12", "\u00D7", ""}));
    EXPECT_EQ(lines[2], (Cells{"3", "36", "*", ""}));
    EXPECT_EQ(lines[3], (Cells{"4", "36", "M+", ""}));
    EXPECT_EQ(lines[6], (Cells{"7", "20", "*", ""}));
    const auto last =
        SendMessageW(list, LVM_GETTOPINDEX, 0, 0) + SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0);
    EXPECT_GE(last, 7) << "the newest row out of view";

    // Enter on the third row, in the pane, puts its amount on the display.
    SetFocus(list);
    selectRows(list, {2});
    EXPECT_TRUE(calculators.sendTo(list, WM_KEYDOWN, VK_RETURN));
    calculators.expected.front.recallTapeRow(2);
    calculators.compare("Enter on row 3");
    EXPECT_EQ(calculators.display(), " 36");
    // A double click on the sixth, on its amount.
    doubleClick(list, 5, kAmountColumn);
    calculators.expected.front.recallTapeRow(5);
    calculators.compare("double click on row 6");
    EXPECT_EQ(calculators.display(), " 4");
    EXPECT_EQ(calculators.window.tapeNoteEditor(), nullptr);

    // Ctrl+C in the pane: the selected rows, one a line; in the keypad the display's number.
    selectRows(list, {0, 2});
    EXPECT_FALSE(calculators.sendTo(list, WM_KEYDOWN, 'C'));  // Ctrl is not held
    {
        const Modifiers ctrl(true, false);
        EXPECT_TRUE(calculators.sendTo(list, WM_KEYDOWN, 'C'));
    }
    EXPECT_EQ(clipboardUnicodeText(nullptr), "1\t12\t\u00D7\t\n3\t36\t*\t\n");
    // Esc in the pane takes the focus back to the keypad and clears nothing; F6 goes back.
    EXPECT_TRUE(calculators.sendTo(list, WM_KEYDOWN, VK_ESCAPE));
    EXPECT_NE(GetFocus(), list);
    EXPECT_TRUE(IsChild(calculators.window.handle(), GetFocus()));
    EXPECT_EQ(calculators.display(), " 4");
    EXPECT_TRUE(calculators.sendTo(GetFocus(), WM_KEYDOWN, VK_F6));
    EXPECT_EQ(GetFocus(), list);
    EXPECT_TRUE(calculators.sendTo(list, WM_KEYDOWN, VK_F6));
    EXPECT_NE(GetFocus(), list);
    // Characters typed in the pane are the calculator's, as anywhere in the window.
    SetFocus(list);
    EXPECT_TRUE(calculators.sendTo(list, WM_CHAR, '9'));
    calculators.expected.press("9");
    calculators.compare("9 typed in the pane");

    // "Wyczyść taśmę" empties the pane only; Ctrl+Z, struck in the pane, brings the rows back.
    const std::vector<Cells> before = listedLines(list);
    const auto clear = [&] {
        SendMessageW(calculators.window.handle(), WM_COMMAND,
                     kMenuFirstId + actionOf(Command::ClearTapeRows), 0);
        calculators.expected.front.clearTapeRows();
        EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
        EXPECT_EQ(calculators.window.frontend().tapeRows().size(), 0u);
        calculators.compare("Wyczyść taśmę");
    };
    clear();
    EXPECT_TRUE(calculators.ctrl('Z', list));
    EXPECT_EQ(listedLines(list), before);
    EXPECT_EQ(linesOf(calculators.window.frontend()), before);
    calculators.compare("Ctrl+Z");
    clear();
    EXPECT_EQ(calculators.display(), "9");
    calculators.press("+ 1 =");
    EXPECT_EQ(listedLines(list), linesOf(calculators.expected.front));
    EXPECT_EQ(listedLines(list).size(), 3u);
    calculators.ctrl('T');
}

// The tip the list asks for over a line (LVN_GETINFOTIP), as the window answers it.
std::string tipOf(Calculators& calculators, int line) {
    wchar_t text[256] = L"";
    NMLVGETINFOTIPW tip{};
    tip.hdr.hwndFrom = calculators.window.tapePane();
    tip.hdr.idFrom = kTapePaneId;
    tip.hdr.code = LVN_GETINFOTIPW;
    tip.dwFlags = LVGIT_UNFOLDED;
    tip.pszText = text;
    tip.cchTextMax = std::size(text);
    tip.iItem = line;
    SendMessageW(calculators.window.handle(), WM_NOTIFY, kTapePaneId,
                 reinterpret_cast<LPARAM>(&tip));
    return narrow(text);
}

std::string headerText(HWND header, int column) {
    wchar_t text[64] = L"";
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = std::size(text);
    SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&item));
    return narrow(text);
}

// The name or the description of a window, or of one of its items, as Active Accessibility
// gives it to a screen reader.
std::string accessibleText(HWND hwnd, bool description, long child = CHILDID_SELF) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))))
        return "(no accessible object)";
    VARIANT item{};
    item.vt = VT_I4;
    item.lVal = child;
    BSTR text = nullptr;
    const HRESULT result =
        description ? object->get_accDescription(item, &text) : object->get_accName(item, &text);
    object->Release();
    std::string read = SUCCEEDED(result) && text != nullptr ? narrow(text) : "";
    SysFreeString(text);
    return read;
}

// The pane is a table of the front end's columns under their headers, Lp. and Kwota at the
// right; between two days a line with the new day's date. Over a line its tip gives the time;
// the line's first, hidden column is what a screen reader names it by.
TEST(Win32TapePane, ATableOfRowsAndDays) {
    Calculators calculators;
    HWND list = calculators.window.tapePane();
    ShowWindow(calculators.window.handle(), SW_SHOW);
    calculators.ctrl('T');
    LocalTime now{2026, 12, 13, 14, 5};
    for (Frontend* front : {&calculators.window.frontend(), &calculators.expected.front})
        front->engine().setClock([&now] { return now; });
    calculators.press("7.99 + 2.01 =");
    now = {2026, 12, 14, 8, 30};
    calculators.press("5 +");

    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    ASSERT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 5);
    EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), 0) << "the sentences shown";
    for (std::size_t c = 0; c < kTapeColumns.size(); ++c) {
        const int column = static_cast<int>(c) + 1;
        EXPECT_EQ(headerText(header, column), kTapeColumns[c].header);
        LVCOLUMNW look{};
        look.mask = LVCF_FMT;
        SendMessageW(list, LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&look));
        EXPECT_EQ((look.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT, kTapeColumns[c].rightAligned)
            << kTapeColumns[c].header;
        EXPECT_GT(SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0), 0) << kTapeColumns[c].header;
    }
    // The sentences' column is not widened by its divider, dragged or double clicked.
    RECT bar{};
    GetClientRect(header, &bar);
    const int middle = (bar.top + bar.bottom) / 2;
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, middle));
    SendMessageW(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(80, middle));
    SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(80, middle));
    SendMessageW(header, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(1, middle));
    SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(1, middle));
    EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), 0);

    const std::string point = calculators.window.frontend().engine().decimalSeparator();
    const std::vector<Cells> lines = listedLines(list);
    EXPECT_EQ(lines, linesOf(calculators.expected.front));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], (Cells{"1", "7" + point + "99", "+", ""}));
    EXPECT_EQ(lines[2], (Cells{"3", "10", "* n=2", ""}));
    EXPECT_EQ(lines[3], (Cells{"", "\u2014 14.12.2026 \u2014", "", ""}));
    EXPECT_EQ(lines[4], (Cells{"4", "5", "+", ""}));
    for (int line = 0; line < 5; ++line) {
        SCOPED_TRACE("line " + std::to_string(line));
        const auto at = static_cast<std::size_t>(line);
        EXPECT_EQ(tipOf(calculators, line), calculators.expected.front.tapeLineTip(at));
        EXPECT_EQ(cellOf(list, line, 0), calculators.expected.front.tapeLineHeard(at));
    }
    EXPECT_EQ(tipOf(calculators, 0), "13.12.2026 14:05");
    EXPECT_EQ(tipOf(calculators, 4), "14.12.2026 08:30");
    EXPECT_EQ(cellOf(list, 0, 0), "Pozycja 1: 7" + point + "99 plus");
    EXPECT_NE(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_INFOTIP, 0);
    // What Active Accessibility names a line by, where the system reads it out of the list
    // (Wine's list has no items for it).
    const std::string named = accessibleText(list, false, 1);
    RecordProperty("tape_line_accessible_name", named);
    if (!named.empty()) {
        EXPECT_EQ(named, cellOf(list, 0, 0));
    }

    // Other places change every amount, a note its row: the list shows them at once.
    calculators.window.frontend().perform(actionOf(Command::Decimals2));
    calculators.expected.front.perform(actionOf(Command::Decimals2));
    EXPECT_EQ(listedLines(list), linesOf(calculators.expected.front));
    EXPECT_EQ(listedLines(list)[0][1], "7" + point + "99");
    EXPECT_EQ(listedLines(list)[4][1], "5" + point + "00");
    ASSERT_TRUE(calculators.window.frontend().noteTapeLine(4, "Kawa"));
    EXPECT_EQ(listedLines(list)[4], (Cells{"4", "5" + point + "00", "+", "Kawa"}));
    EXPECT_EQ(cellOf(list, 4, 0), "Pozycja 4: 5" + point + "00 plus, opis Kawa");
    EXPECT_FALSE(calculators.window.frontend().noteTapeLine(3, "dzień")) << "a date line";
    calculators.ctrl('T');
}

// Typed into the note's edit box, one message as the message loop hands it on: the window
// passes it by, and the box takes it.
void typeInto(Calculators& calculators, HWND editor, const std::wstring& text) {
    for (wchar_t c : text) {
        EXPECT_FALSE(calculators.sendTo(editor, WM_CHAR, c)) << "taken from the note";
        SendMessageW(editor, WM_CHAR, c, 1);
    }
}

void strikeIn(Calculators& calculators, HWND editor, WPARAM key) {
    EXPECT_FALSE(calculators.sendTo(editor, WM_KEYDOWN, key)) << "taken from the note";
    SendMessageW(editor, WM_KEYDOWN, key, 1);
}

// F2 in the pane, or a double click on the cell, writes the current row's note in an edit box
// over its "Opis" cell: Enter keeps it, Esc drops it, the focus going elsewhere keeps it; the
// focus is back in the list after a key. Digits typed there are the note's, not the calculator's.
TEST(Win32TapePane, NotesWrittenInPlace) {
    Calculators calculators;
    HWND list = calculators.window.tapePane();
    ShowWindow(calculators.window.handle(), SW_SHOW);
    calculators.ctrl('T');
    LocalTime now{2026, 12, 13, 14, 5};
    calculators.window.frontend().engine().setClock([&now] { return now; });
    calculators.press("7.99 + 2");
    now = {2026, 12, 14, 8, 30};
    calculators.press("=");
    const TapeRows& rows = calculators.window.frontend().tapeRows();
    ASSERT_EQ(calculators.window.frontend().tapeLines().size(), 4u);  // 7.99 +, day, 2 =, 9.99 *
    const std::string display = calculators.display();

    SetFocus(list);
    ASSERT_EQ(calculators.window.currentTapeLine(), std::optional<std::size_t>(3));
    selectRows(list, {0});
    EXPECT_TRUE(calculators.sendTo(list, WM_KEYDOWN, VK_F2));
    HWND editor = calculators.window.tapeNoteEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(GetParent(editor), list);
    EXPECT_EQ(GetFocus(), editor);
    EXPECT_EQ(SendMessageW(editor, EM_GETLIMITTEXT, 0, 0), static_cast<LRESULT>(kNoteLength));
    // Over the row's "Opis" cell.
    RECT cell{};
    cell.top = kNoteColumn;
    cell.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&cell));
    RECT box{};
    GetWindowRect(editor, &box);
    MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&box), 2);
    EXPECT_EQ(box.left, cell.left);
    EXPECT_EQ(box.top, cell.top);
    EXPECT_EQ(box.bottom, cell.bottom);
    EXPECT_GT(box.right, cell.left + (cell.right - cell.left) / 2);

    typeInto(calculators, editor, L"Faktura 12/2026");
    strikeIn(calculators, editor, VK_RETURN);
    EXPECT_EQ(rows.note(0), "Faktura 12/2026");
    EXPECT_EQ(calculators.window.tapeNoteEditor(), nullptr);
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(cellOf(list, 0, kNoteColumn), "Faktura 12/2026");
    EXPECT_EQ(calculators.display(), display) << "the digits reached the calculator";

    // Esc drops what was typed; the box starts with the note there is.
    EXPECT_TRUE(calculators.sendTo(list, WM_KEYDOWN, VK_F2));
    editor = calculators.window.tapeNoteEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(textOf(editor), "Faktura 12/2026");
    typeInto(calculators, editor, L"xyz");
    strikeIn(calculators, editor, VK_ESCAPE);
    EXPECT_EQ(rows.note(0), "Faktura 12/2026");
    EXPECT_EQ(calculators.window.tapeNoteEditor(), nullptr);
    EXPECT_EQ(GetFocus(), list);

    // A double click on the third line's "Opis" writes its note; the focus going to a key of
    // the keypad keeps it, and stays there.
    doubleClick(list, 2, kNoteColumn);
    editor = calculators.window.tapeNoteEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(calculators.window.currentTapeLine(), std::optional<std::size_t>(2));
    typeInto(calculators, editor, L"Kawa i ciastko");
    HWND seven = calculators.window.control(Control::przycisk7);
    SetFocus(seven);
    EXPECT_EQ(rows.note(1), "Kawa i ciastko");
    EXPECT_EQ(calculators.window.tapeNoteEditor(), nullptr);
    EXPECT_EQ(GetFocus(), seven);
    EXPECT_EQ(calculators.display(), display) << "the double click recalled the row";

    // A date line has no note: F2 on it opens nothing, a double click on it does nothing.
    SetFocus(list);
    calculators.window.setCurrentTapeLine(1);
    calculators.sendTo(list, WM_KEYDOWN, VK_F2);
    EXPECT_EQ(calculators.window.tapeNoteEditor(), nullptr);
    doubleClick(list, 1, kNoteColumn);
    EXPECT_EQ(calculators.window.tapeNoteEditor(), nullptr);

    // The rows emptied while a note is being written: the note goes with its row.
    calculators.window.setCurrentTapeLine(3);
    EXPECT_TRUE(calculators.sendTo(list, WM_KEYDOWN, VK_F2));
    editor = calculators.window.tapeNoteEditor();
    ASSERT_NE(editor, nullptr);
    typeInto(calculators, editor, L"Reszta");
    calculators.window.frontend().clearTapeRows();
    EXPECT_EQ(calculators.window.tapeNoteEditor(), nullptr);
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_TRUE(rows.notes().empty());
    calculators.ctrl('T');
}

// A text's width in the list's face.
int widthIn(HWND list, const std::string& text) {
    const std::wstring chars = wide(text);
    HDC dc = GetDC(list);
    const HGDIOBJ original =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, chars.c_str(), static_cast<int>(chars.size()), &size);
    SelectObject(dc, original);
    ReleaseDC(list, dc);
    return size.cx;
}

// At the pane's default width, at 96 and 144 DPI, each column holds its widest cell whole, with
// the room a list view leaves beside a cell's text: a 15-digit amount grouped with its sign and
// places, the longest mark, a 20-character note; and the columns fit the list beside its
// vertical scroll bar, so that no line needs scrolling sideways.
TEST(Win32TapePane, ColumnsHoldTheWidestCellsAtTheDefaultWidth) {
    Calculators calculators;
    HWND main = calculators.window.handle();
    HWND list = calculators.window.tapePane();
    ShowWindow(main, SW_SHOW);
    calculators.ctrl('T');
    calculators.window.frontend().perform(actionOf(Command::Decimals2));
    calculators.press(
        "999999999999999 +/- + 9999999999999.99 +/- = Check2 1 ZATW 2 ZATW odchylenie");
    const std::size_t lines = calculators.window.frontend().tapeLines().size();
    ASSERT_GE(lines, 4u);
    ASSERT_TRUE(calculators.window.frontend().noteTapeLine(0, "Faktura VAT 123/2026"));
    const std::vector<Cells> listed = listedLines(list);
    for (UINT dpi : {96u, 144u}) {
        SCOPED_TRACE(std::to_string(dpi) + " DPI");
        RECT suggested{};
        GetWindowRect(main, &suggested);
        SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        ASSERT_EQ(calculators.window.tapePaneWidth(),
                  MulDiv(kTapePaneWidth, dpi, 96 * kTwipsPerPixel));
        const int padding = 2 * calculators.window.tapeCellPadding();
        int widths = 0;
        for (std::size_t c = 0; c < kTapeColumns.size(); ++c) {
            const auto width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, c + 1, 0));
            widths += width;
            std::string widest;
            for (const Cells& cells : listed) {
                if (widthIn(list, cells[c]) > widthIn(list, widest))
                    widest = cells[c];
            }
            EXPECT_LE(widthIn(list, widest) + padding, width)
                << kTapeColumns[c].header << ": " << widest;
            RecordProperty(
                std::string("widest_") + kTapeColumns[c].header + "_" + std::to_string(dpi),
                widest);
        }
        RECT inside{};
        GetClientRect(list, &inside);
        EXPECT_LE(widths, inside.right - GetSystemMetricsForDpi(SM_CXVSCROLL, dpi));
        // As the list draws them, into a metafile that keeps its texts (clipped to an area of
        // its own, as a list view draws within the clip box): every cell whole, none cut.
        HDC screen = GetDC(nullptr);
        HDC dc = CreateEnhMetaFileW(screen, nullptr, nullptr, nullptr);
        ReleaseDC(nullptr, screen);
        HRGN area = CreateRectRgn(0, 0, inside.right, inside.bottom);
        SelectClipRgn(dc, area);
        DeleteObject(area);
        SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        HENHMETAFILE metafile = CloseEnhMetaFile(dc);
        std::vector<std::string> drawn;
        for (const DrawnText& text : textsOf(metafile)) drawn.push_back(text.text);
        DeleteEnhMetaFile(metafile);
        for (const Cells& cells : listed) {
            for (const std::string& cell : cells) {
                if (!cell.empty()) {
                    EXPECT_NE(std::find(drawn.begin(), drawn.end(), cell), drawn.end())
                        << "not drawn whole: " << cell;
                }
            }
        }
    }
    RECT suggested{};
    GetWindowRect(main, &suggested);
    SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
    // The widest cells the calculator makes: 15 digits grouped, with a sign, and with 2 places;
    // the longest mark; a note of 20 characters.
    const std::string point = calculators.window.frontend().engine().decimalSeparator();
    EXPECT_EQ(listed[0][1], "-999\u00A0999\u00A0999\u00A0999\u00A0999");
    EXPECT_EQ(listed[1][1], "-9\u00A0999\u00A0999\u00A0999\u00A0999" + point + "99");
    EXPECT_EQ(listed.back()[2], "Odchylenie");
    EXPECT_EQ(listed[0][3], "Faktura VAT 123/2026");
    calculators.ctrl('T');
}

// The strip right of the pane drags it wider, and the window with it, up to the screen's width;
// never narrower than at first. The registry keeps the width for the next window.
TEST(Win32TapePane, ItsEdgeDragsItWiderAndTheRegistryKeepsTheWidth) {
    Calculators calculators;
    HWND main = calculators.window.handle();
    ASSERT_EQ(GetDpiForWindow(main), 96u);
    ShowWindow(main, SW_SHOW);
    const int bare = windowWidth(main);
    calculators.ctrl('T');
    const int first = kTapePaneWidth / kTwipsPerPixel;
    EXPECT_EQ(calculators.window.tapePaneWidth(), first);
    EXPECT_EQ(windowWidth(main), bare + first);
    ASSERT_GE(calculators.window.tapePaneMostWidth(), first + 50) << "the screen is too narrow";
    const std::vector<RECT> rects = controlRects(calculators.window);
    const auto drag = [main](int from, int by) {
        SendMessageW(main, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from, 200));
        SendMessageW(main, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from + by / 2, 200));
        SendMessageW(main, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from + by, 200));
        SendMessageW(main, WM_LBUTTONUP, 0, MAKELPARAM(from + by, 200));
    };
    // The edge: right of the list, at the window's right edge.
    const auto edge = [&] {
        return kClientWidth / kTwipsPerPixel + calculators.window.tapePaneWidth() - 3;
    };
    RECT list{};
    GetWindowRect(calculators.window.tapePane(), &list);
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&list), 2);
    EXPECT_LT(list.right, edge());

    // Pressed anywhere else, the pointer drags nothing.
    drag(list.left - 20, 40);
    EXPECT_EQ(calculators.window.tapePaneWidth(), first);
    EXPECT_EQ(paneSetting(kTapePaneWidthSetting), std::optional<DWORD>(0));

    drag(edge(), 40);
    EXPECT_EQ(calculators.window.tapePaneWidth(), first + 40);
    EXPECT_EQ(windowWidth(main), bare + first + 40);
    EXPECT_TRUE(sameRects(controlRects(calculators.window), rects)) << "a control moved";
    RECT wider{};
    GetWindowRect(calculators.window.tapePane(), &wider);
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&wider), 2);
    EXPECT_EQ(wider.left, list.left);
    EXPECT_EQ(wider.right, list.right + 40);
    EXPECT_EQ(paneSetting(kTapePaneWidthSetting),
              std::optional<DWORD>((first + 40) * kTwipsPerPixel));
    {
        // The next run starts with the pane as wide.
        Win32Window next(GetModuleHandleW(nullptr), [](HWND, const std::string&) {});
        EXPECT_TRUE(next.tapePaneShown());
        EXPECT_EQ(next.tapePaneWidth(), first + 40);
        EXPECT_EQ(windowWidth(next.handle()), bare + first + 40);
    }
    // At another DPI the pane is as wide in twips, within the screen; the kept width stays.
    RECT suggested{};
    GetWindowRect(main, &suggested);
    SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(calculators.window.tapePaneWidth(),
              std::min((first + 40) * 3 / 2, calculators.window.tapePaneMostWidth()));
    SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(calculators.window.tapePaneWidth(), first + 40);
    EXPECT_EQ(paneSetting(kTapePaneWidthSetting),
              std::optional<DWORD>((first + 40) * kTwipsPerPixel));

    // Hidden, the window is as narrow as ever; shown again, the pane is as wide as it was.
    calculators.ctrl('T');
    EXPECT_EQ(windowWidth(main), bare);
    calculators.ctrl('T');
    EXPECT_EQ(windowWidth(main), bare + first + 40);
    // Never narrower than at first, never wider than the screen.
    drag(edge(), -400);
    EXPECT_EQ(calculators.window.tapePaneWidth(), first);
    EXPECT_EQ(paneSetting(kTapePaneWidthSetting), std::optional<DWORD>(0));
    drag(edge(), 10000);
    EXPECT_EQ(calculators.window.tapePaneWidth(), calculators.window.tapePaneMostWidth());
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(main, MONITOR_DEFAULTTONEAREST), &monitor);
    EXPECT_LE(windowWidth(main), monitor.rcWork.right - monitor.rcWork.left);
    calculators.ctrl('T');
}

// The focus as the front end decides it: the pane, reached with no row current, starts at the
// newest; Esc and F6 take the focus back to the key that had it before the pane; a key that has
// since been disabled gives way to the display.
TEST(Win32TapePane, FocusGoesWhereTheFrontEndSays) {
    Calculators calculators;
    HWND list = calculators.window.tapePane();
    ShowWindow(calculators.window.handle(), SW_SHOW);
    calculators.ctrl('T');
    calculators.press("2 * 3 = 4 * 5 =");
    HWND five = calculators.window.control(Control::przycisk5);
    SetFocus(five);
    EXPECT_TRUE(calculators.sendTo(five, WM_KEYDOWN, VK_F6));
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED),
              static_cast<LRESULT>(calculators.expected.front.tapeLines().size()) - 1);
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 0) << "current, not selected";
    EXPECT_TRUE(calculators.sendTo(list, WM_KEYDOWN, VK_ESCAPE));
    EXPECT_EQ(GetFocus(), five);
    EXPECT_TRUE(calculators.sendTo(five, WM_KEYDOWN, VK_F6));
    EXPECT_TRUE(calculators.sendTo(list, WM_KEYDOWN, VK_F6));
    EXPECT_EQ(GetFocus(), five);

    // From "Średnia", which the mode switch then disables, back to the display.
    calculators.press("Check2", Way::Command);
    HWND mean = calculators.window.control(Control::srednia);
    SetFocus(mean);
    EXPECT_TRUE(calculators.sendTo(mean, WM_KEYDOWN, VK_F6));
    calculators.press("Check2", Way::Command);  // a click that leaves the focus in the pane
    ASSERT_EQ(GetFocus(), list);
    EXPECT_TRUE(calculators.sendTo(list, WM_KEYDOWN, VK_ESCAPE));
    EXPECT_EQ(GetFocus(), calculators.window.control(Control::wyswietlacz));

    // Hidden with the focus in it, the pane gives the focus back first.
    SetFocus(list);
    calculators.ctrl('T', list);
    EXPECT_EQ(GetFocus(), calculators.window.control(Control::wyswietlacz));
    calculators.compare("the focus moved about");
}

// Each menu's items as the front end gives them, greyed and checked where it says so, a
// submenu's in a submenu.
void expectMenuAsGiven(HMENU menu, const std::vector<MenuEntry>& entries, bool system) {
    int position = 0;
    HMENU submenu = nullptr;
    int inSubmenu = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry& entry = entries[i];
        HMENU in = menu;
        int at = 0;
        if (entry.submenu.empty()) {
            at = position++;
        } else {
            if (i == 0 || entries[i - 1].submenu != entry.submenu) {
                submenu = GetSubMenu(menu, position++);
                inSubmenu = 0;
            }
            ASSERT_NE(submenu, nullptr) << entry.submenu;
            in = submenu;
            at = inSubmenu++;
        }
        const UINT state = GetMenuState(in, static_cast<UINT>(at), MF_BYPOSITION);
        EXPECT_EQ((state & MF_SEPARATOR) != 0, entry.separator) << i;
        if (entry.separator)
            continue;
        EXPECT_EQ((state & MF_GRAYED) == 0, entry.enabled) << entry.text;
        EXPECT_EQ((state & MF_CHECKED) != 0, entry.checked) << entry.text;
        EXPECT_EQ(GetMenuItemID(in, at),
                  system ? systemMenuId(entry.action) : kMenuFirstId + entry.action);
        EXPECT_EQ(menuTexts(in)[static_cast<std::size_t>(at)], entry.text);
    }
}

TEST(Win32TapePane, MenusShowTheFrontEndsItems) {
    Calculators calculators;
    calculators.window.frontend().perform(actionOf(Command::Decimals2));
    for (const MenuPlace place : {kWindowMenu, kTapePaneMenu}) {
        HMENU menu = calculators.window.makeContextMenu(
            place == kTapePaneMenu ? calculators.window.tapePane() : calculators.window.handle());
        expectMenuAsGiven(menu, calculators.window.frontend().menu(place), false);
        DestroyMenu(menu);
    }
    SendMessageW(calculators.window.handle(), WM_INITMENU,
                 reinterpret_cast<WPARAM>(GetSystemMenu(calculators.window.handle(), FALSE)), 0);
    expectMenuAsGiven(GetSystemMenu(calculators.window.handle(), FALSE),
                      calculators.window.frontend().menu(kSystemMenu), true);
}

// The list holds no control per row: a hundred thousand rows, a session of an earlier run, are
// its count alone, and the last of them is asked for as any other.
TEST(Win32TapePane, ManyRowsAreACount) {
    Calculators calculators;
    const int windows = descendants(calculators.window.handle());
    SessionState kept;
    for (int i = 0; i < 100000; ++i)
        kept.rows.push_back({Decimal(i), "+", 0, LocalTime{2026, 12, 13, 14, 5}, {}, {}});
    std::string why;
    ASSERT_TRUE(session_io::replaceWhole(session_io::defaultSessionFile(), sessionText(kept), why))
        << why;
    Win32Window many(GetModuleHandleW(nullptr), [](HWND, const std::string&) {});
    HWND list = many.tapePane();
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 100000);
    EXPECT_EQ(descendants(many.handle()), windows);
    EXPECT_EQ(cellOf(list, 99999, kNumberColumn), "100000");
    EXPECT_EQ(cellOf(list, 99999, kAmountColumn), "99\u00A0999");
}

// Steps run on the modal dialogs and boxes the window opens, in order, within each dialog's own
// loop: a message posted to the dialog once it shows, and again after each step, brings the next
// step when the loop takes it from the queue, after what the step before did. A step reads what
// the dialog shows and acts on it through that loop, as keys and clicks do. A dialog with no step
// left fails the test and is closed, so that no test waits for it forever.
class DialogSteps {
  public:
    using Step = std::function<void(HWND dialog)>;
    DialogSteps(std::initializer_list<Step> steps) : steps_(steps) {
        current_ = this;
        shown_ = SetWindowsHookExW(WH_CALLWNDPROCRET, onSent, nullptr, GetCurrentThreadId());
        taken_ = SetWindowsHookExW(WH_GETMESSAGE, onTaken, nullptr, GetCurrentThreadId());
    }
    ~DialogSteps() {
        UnhookWindowsHookEx(shown_);
        UnhookWindowsHookEx(taken_);
        current_ = nullptr;
        EXPECT_TRUE(steps_.empty()) << steps_.size() << " steps never ran: no dialog for them";
    }
    DialogSteps(const DialogSteps&) = delete;
    DialogSteps& operator=(const DialogSteps&) = delete;

  private:
    static UINT stepMessage() {
        static const UINT message = RegisterWindowMessageW(L"RachomatTestDialogStep");
        return message;
    }

    // A dialog or a box of the system's class (not a control) shown.
    static LRESULT CALLBACK onSent(int code, WPARAM w, LPARAM l) {
        const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(l);
        wchar_t name[16] = L"";
        if (code == HC_ACTION && current_ != nullptr && sent->message == WM_SHOWWINDOW &&
            sent->wParam != FALSE && GetClassNameW(sent->hwnd, name, 16) > 0 &&
            lstrcmpW(name, L"#32770") == 0 &&
            (GetWindowLongPtrW(sent->hwnd, GWL_STYLE) & WS_CHILD) == 0)
            PostMessageW(sent->hwnd, stepMessage(), 0, 0);
        return CallNextHookEx(nullptr, code, w, l);
    }

    // The message taken from the queue: the next step, for a dialog still there.
    static LRESULT CALLBACK onTaken(int code, WPARAM w, LPARAM l) {
        auto* message = reinterpret_cast<MSG*>(l);
        if (code == HC_ACTION && w == PM_REMOVE && current_ != nullptr &&
            message->message == stepMessage()) {
            message->message = WM_NULL;
            if (IsWindow(message->hwnd))
                current_->next(message->hwnd);
        }
        return CallNextHookEx(nullptr, code, w, l);
    }

    void next(HWND dialog) {
        if (steps_.empty()) {
            ADD_FAILURE() << "a dialog no step was for: " << textOf(dialog);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            PostMessageW(dialog, WM_COMMAND, IDNO, 0);
            return;
        }
        const Step step = std::move(steps_.front());
        steps_.pop_front();
        step(dialog);
        PostMessageW(dialog, stepMessage(), 0, 0);
    }

    static inline DialogSteps* current_ = nullptr;
    std::deque<Step> steps_;
    HHOOK shown_ = nullptr;
    HHOOK taken_ = nullptr;
};

// A command or an action of the window's menus chosen, as WM_COMMAND brings it.
template <typename What>
void choose(const Win32Window& window, What what) {
    SendMessageW(window.handle(), WM_COMMAND, kMenuFirstId + actionOf(what), 0);
}

// A button of a dialog pressed, or a key struck in one of its controls, through its own loop.
void pressIn(HWND dialog, int button) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}
void strikeIn(HWND control, WPARAM key) {
    PostMessageW(control, WM_KEYDOWN, key, 1);
}

bool enabled(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

// The lines of "Poprzednie taśmy" as the front end gives them, by their cells.
std::vector<Cells> dayCells(const std::vector<KeptDayLine>& lines) {
    std::vector<Cells> cells;
    for (const KeptDayLine& line : lines) cells.emplace_back(line.cells.begin(), line.cells.end());
    return cells;
}

RECT rectIn(HWND hwnd, HWND parent) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A window that has put a day of rows away with "Nowa sesja", dated 14.12.2026, its pane shown.
struct WithADayKept {
    WithADayKept() {
        front.engine().setClock([] { return kSessionTime; });
        ShowWindow(window.handle(), SW_SHOW);
        calculators.ctrl('T');
        calculators.press("2 + 3 = 4 * 5 =");
        rows = listedLines(list);
        choose(window, Command::NewSession);
    }

    Calculators calculators;
    Win32Window& window = calculators.window;
    Frontend& front = window.frontend();
    HWND list = window.tapePane();
    std::vector<Cells> rows;
};

// "Poprzednie taśmy…": the days in a table under its headers, the line given selected and
// current, what a screen reader hears of each in its first column; Enter opens the day, read-only
// in the pane under its title, and "Wróć do bieżącej taśmy" closes it. "Usuń" and Delete ask
// first, and the dialog comes back after the answer; without a day it offers only "Zamknij".
TEST(Win32KeptDays, OpenedClosedAndRemoved) {
    WithADayKept kept;
    Win32Window& window = kept.window;
    HWND list = kept.list;
    ASSERT_FALSE(kept.rows.empty());
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
    const RECT listAlone = rectIn(list, window.handle());
    EXPECT_FALSE(isShown(window.tapePaneTitle()));

    const std::vector<KeptDayLine> lines = keptDayLines(kept.front.keptDays(), kept.front.engine());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].cells[0], "14.12.2026");
    {
        DialogSteps steps{[&](HWND dialog) {
            EXPECT_EQ(textOf(dialog), kKeptDaysTitle);
            HWND days = GetDlgItem(dialog, kKeptDaysListId);
            ASSERT_NE(days, nullptr);
            EXPECT_TRUE(IsWindowVisible(days));
            const LONG_PTR style = GetWindowLongPtrW(days, GWL_STYLE);
            EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
            EXPECT_NE(style & LVS_SINGLESEL, 0);
            EXPECT_EQ(style & LVS_EDITLABELS, 0) << "its cells written in";
            EXPECT_NE(SendMessageW(days, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT,
                      0);
            HWND header = reinterpret_cast<HWND>(SendMessageW(days, LVM_GETHEADER, 0, 0));
            for (std::size_t c = 0; c < kKeptDayHeaders.size(); ++c)
                EXPECT_EQ(headerText(header, static_cast<int>(c) + 1), kKeptDayHeaders[c]);
            EXPECT_EQ(SendMessageW(days, LVM_GETCOLUMNWIDTH, 0, 0), 0) << "the sentences shown";
            EXPECT_EQ(listedLines(days, kKeptDayHeaders.size()), dayCells(lines));
            EXPECT_EQ(cellOf(days, 0, 0), lines[0].heard);
            EXPECT_EQ(accessibleText(days, false), kKeptDaysTitle);
            EXPECT_EQ(SendMessageW(days, LVM_GETITEMSTATE, 0, LVIS_SELECTED | LVIS_FOCUSED),
                      LVIS_SELECTED | LVIS_FOCUSED);
            EXPECT_EQ(GetFocus(), days);
            const std::pair<int, const char*> buttons[] = {{IDOK, kOpenDayButton},
                                                           {kRemoveDayId, kRemoveDayButton},
                                                           {IDCANCEL, kCloseDaysButton}};
            for (const auto& [id, text] : buttons) {
                EXPECT_EQ(textOf(GetDlgItem(dialog, id)), text);
                EXPECT_TRUE(enabled(dialog, id)) << text;
            }
            EXPECT_EQ(LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0)), IDOK);
            EXPECT_FALSE(isShown(GetDlgItem(dialog, kNoKeptDaysId)));
            strikeIn(days, VK_RETURN);
        }};
        choose(window, WindowAction::KeptDays);
    }
    ASSERT_TRUE(kept.front.screen().openDay);
    EXPECT_EQ(listedLines(list), kept.rows);
    EXPECT_EQ(linesOf(kept.front), kept.rows);
    HWND title = window.tapePaneTitle();
    const std::string named = "Taśma z dnia 14.12.2026, tylko do odczytu";
    EXPECT_TRUE(isShown(title));
    EXPECT_EQ(textOf(title), named);
    const RECT above = rectIn(title, window.handle());
    const RECT below = rectIn(list, window.handle());
    EXPECT_GE(above.top, listAlone.top) << "the title over the label";
    EXPECT_LE(above.bottom, below.top) << "the title over the list";
    EXPECT_EQ(below.bottom, listAlone.bottom);
    EXPECT_EQ(accessibleText(list, false), named);
    // Its rows take no note: neither F2 nor a double click on a note opens the box.
    SetFocus(list);
    selectRows(list, {0});
    EXPECT_TRUE(kept.calculators.sendTo(list, WM_KEYDOWN, VK_F2));
    EXPECT_EQ(window.tapeNoteEditor(), nullptr);
    doubleClick(list, 0, kNoteColumn);
    EXPECT_EQ(window.tapeNoteEditor(), nullptr);
    EXPECT_EQ(kept.front.tapeCell(0, TapeColumn::Note), "");

    choose(window, Command::CloseDay);
    EXPECT_FALSE(kept.front.screen().openDay);
    EXPECT_FALSE(isShown(title));
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
    const RECT back = rectIn(list, window.handle());
    EXPECT_TRUE(EqualRect(&listAlone, &back)) << "the list not back under the label";
    EXPECT_EQ(accessibleText(list, false), kTapePaneName);

    const KeptDay day = kept.front.keptDays().at(0);
    std::string question = removeDayQuestion(day);
    std::replace(question.begin(), question.end(), '\r', '\n');
    {
        const auto asked = [&](Answer answer) {
            return [&question, answer](HWND box) {
                EXPECT_EQ(textOf(GetDlgItem(box, 0xFFFF)), question);
                EXPECT_NE(GetDlgItem(box, IDYES), nullptr);
                pressIn(box, answer == Answer::Yes ? IDYES : IDNO);
            };
        };
        DialogSteps steps{[&](HWND dialog) { pressIn(dialog, kRemoveDayId); }, asked(Answer::No),
                          [&](HWND dialog) {
                              // Still there, on its line: Delete asks again.
                              HWND days = GetDlgItem(dialog, kKeptDaysListId);
                              EXPECT_EQ(listedLines(days, kKeptDayHeaders.size()), dayCells(lines));
                              EXPECT_EQ(SendMessageW(days, LVM_GETITEMSTATE, 0, LVIS_SELECTED),
                                        LVIS_SELECTED);
                              strikeIn(days, VK_DELETE);
                          },
                          asked(Answer::Yes),
                          [&](HWND dialog) {
                              EXPECT_EQ(textOf(dialog), kKeptDaysTitle);
                              EXPECT_FALSE(isShown(GetDlgItem(dialog, kKeptDaysListId)));
                              HWND none = GetDlgItem(dialog, kNoKeptDaysId);
                              EXPECT_TRUE(isShown(none));
                              EXPECT_EQ(textOf(none), kNoKeptDaysText);
                              EXPECT_FALSE(enabled(dialog, IDOK));
                              EXPECT_FALSE(enabled(dialog, kRemoveDayId));
                              EXPECT_TRUE(enabled(dialog, IDCANCEL));
                              EXPECT_EQ(LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0)), IDCANCEL);
                              strikeIn(GetDlgItem(dialog, IDCANCEL), VK_ESCAPE);
                          }};
        choose(window, WindowAction::KeptDays);
    }
    EXPECT_TRUE(kept.front.keptDays().empty());
    EXPECT_FALSE(kept.front.screen().openDay);
}

// A day whose file does not read is listed, said to be damaged, and never opened: "Otwórz",
// Enter and a double click do nothing on it, and its file stays as it is; "Usuń" is usable.
TEST(Win32KeptDays, ADamagedDayIsNotOpened) {
    WithADayKept kept;
    const std::string file = session_io::folderOf(session_io::defaultSessionFile()) + "\\" +
                             dayFileName(kept.front.keptDays().at(0).name);
    std::ofstream(pathOf(file), std::ios::binary | std::ios::trunc) << "no day";
    const std::vector<KeptDayLine> lines = keptDayLines(kept.front.keptDays(), kept.front.engine());
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_FALSE(lines[0].canOpen);
    HWND shown = nullptr;
    {
        DialogSteps steps{[&](HWND dialog) {
                              shown = dialog;
                              HWND days = GetDlgItem(dialog, kKeptDaysListId);
                              EXPECT_EQ(listedLines(days, kKeptDayHeaders.size()), dayCells(lines));
                              EXPECT_EQ(cellOf(days, 0, 0), lines[0].heard);
                              EXPECT_FALSE(enabled(dialog, IDOK));
                              EXPECT_TRUE(enabled(dialog, kRemoveDayId));
                              strikeIn(days, VK_RETURN);
                          },
                          [&](HWND dialog) {
                              EXPECT_EQ(dialog, shown) << "Enter ended the dialog";
                              EXPECT_TRUE(IsWindowVisible(dialog));
                              doubleClick(GetDlgItem(dialog, kKeptDaysListId), 0, 1);
                              pressIn(dialog, IDOK);
                          },
                          [&](HWND dialog) {
                              EXPECT_EQ(dialog, shown) << "a double click or Otwórz ended it";
                              pressIn(dialog, IDCANCEL);
                          }};
        choose(kept.window, WindowAction::KeptDays);
    }
    EXPECT_FALSE(kept.front.screen().openDay);
    EXPECT_EQ(bytesOf(file), "no day");
}

// A second window of a session (its lock held by the first) shows what the session holds and
// says once, in a notice at its display, that it keeps nothing: its "Pamiętaj sesję" greyed in
// both menus, and nothing it does reaches the session's file, the days beside it, or the setting
// kept in the registry.
TEST(Win32KeptDays, ASecondWindowKeepsNothing) {
    ThreadSetUp thread;
    SessionFolder folder;
    FirstRun firstRun;
    const DWORD remember = 1;
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, settingsKey().c_str(),
                              wide(kRememberSessionSetting).c_str(), REG_DWORD, &remember,
                              sizeof remember),
              ERROR_SUCCESS);
    const std::string file = session_io::defaultSessionFile();
    Session first(Win32Window::keptSettings(), file);
    ASSERT_TRUE(first.front.sessionHeld());
    first.press("2 + 3 = MS");
    const std::string kept = bytesOf(file);
    ASSERT_FALSE(kept.empty());
    const auto files = [&] {
        std::vector<std::string> names;
        for (const auto& entry :
             std::filesystem::directory_iterator(pathOf(session_io::folderOf(file))))
            names.push_back(utf8Of(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = files();
    {
        std::vector<std::string> heard;
        Win32Window second(GetModuleHandleW(nullptr),
                           [&](HWND, const std::string& text) { heard.push_back(text); });
        EXPECT_FALSE(second.frontend().sessionHeld());
        EXPECT_EQ(heard, (std::vector<std::string>{kSessionElsewhereHeard}));
        EXPECT_EQ(second.notice(), kSessionElsewhereHeard);
        EXPECT_EQ(linesOf(second.frontend()), linesOf(first.front));
        const auto rememberGreyed = [&](const std::string& after) {
            SCOPED_TRACE(after);
            for (const MenuPlace place : {kWindowMenu, kTapePaneMenu}) {
                HMENU menu = second.makeContextMenu(place == kTapePaneMenu ? second.tapePane()
                                                                           : second.handle());
                const UINT state = GetMenuState(
                    menu, kMenuFirstId + actionOf(WindowAction::RememberSession), MF_BYCOMMAND);
                EXPECT_NE(state, static_cast<UINT>(-1));
                EXPECT_NE(state & MF_GRAYED, 0u);
                EXPECT_EQ(state & MF_CHECKED, 0u);
                DestroyMenu(menu);
            }
        };
        rememberGreyed("at the start");

        // Keys, a setting, the pane, a new session and the switch itself, as a person does them.
        for (Control c : keysOf("7 7 7 =")) SendMessageW(second.control(c), BM_CLICK, 0, 0);
        EXPECT_EQ(second.notice(), "") << "the notice stayed after a key";
        for (const Command command : {Command::Decimals2, Command::NewSession, Command::Undo})
            choose(second, command);
        choose(second, WindowAction::ToggleTapePane);
        choose(second, WindowAction::RememberSession);
        EXPECT_TRUE(second.tapePaneShown());
        EXPECT_EQ(paneSetting(kRememberSessionSetting), std::optional<DWORD>(remember));
        rememberGreyed("after all that");
        EXPECT_EQ(std::count(heard.begin(), heard.end(), kSessionElsewhereHeard), 1);
    }
    EXPECT_EQ(bytesOf(file), kept);
    EXPECT_EQ(files(), before);
    EXPECT_EQ(paneSetting(kRememberSessionSetting), std::optional<DWORD>(remember));
}

// Check and correct in the pane: a window whose rows, after `keys`, are dated as the recording
// window's, its pane shown and with the focus.
struct CorrectingPane {
    explicit CorrectingPane(const std::string& keys, Announcer announcer = {})
        : calculators(std::move(announcer)) {
        window.frontend().engine().setClock([] { return kSessionTime; });
        ShowWindow(window.handle(), SW_SHOW);
        calculators.ctrl('T');
        calculators.press(keys);
        SetFocus(list);
    }
    ~CorrectingPane() { calculators.ctrl('T'); }

    // The line made current in both windows, the recording window's focus in its pane too.
    void current(std::size_t line) {
        window.setCurrentTapeLine(line);
        calculators.expected.window.currentLine = line;
        calculators.expected.window.focus = RecordingWindow::kTapePaneFocus;
    }

    // Left or Right struck in the pane, taken by the window: what a screen reader heard of the
    // cell made current. The recording window has no cells: it is taken out of what was heard.
    std::string strikeColumn(WPARAM key) {
        const std::size_t before = calculators.heard.size();
        EXPECT_TRUE(calculators.sendTo(list, WM_KEYDOWN, key));
        if (calculators.heard.size() != before + 1) {
            ADD_FAILURE() << "a column moved to heard " << calculators.heard.size() - before
                          << " times";
            return {};
        }
        std::string said = calculators.heard.back();
        calculators.heard.pop_back();
        return said;
    }

    // The amount's edit box opened by F2 on the line, the current column "Kwota".
    HWND amountEditor(std::size_t line) {
        current(line);
        for (std::size_t i = 0;
             i < kTapeColumns.size() && window.currentTapeColumn() != TapeColumn::Amount; ++i) {
            const bool left = window.currentTapeColumn() != TapeColumn::Number;
            strikeColumn(left ? VK_LEFT : VK_RIGHT);
        }
        EXPECT_TRUE(calculators.sendTo(list, WM_KEYDOWN, VK_F2));
        return window.tapeAmountEditor();
    }

    Calculators calculators;
    Win32Window& window = calculators.window;
    HWND list = window.tapePane();
    const std::string point = window.frontend().engine().decimalSeparator();
};

// A list's lines, from `first` to `last`, all within the part of it to be drawn again.
void expectToBeDrawn(HWND list, int first, int last) {
    RECT dirty{};
    ASSERT_TRUE(GetUpdateRect(list, &dirty, FALSE)) << "nothing to draw again";
    for (int line = first; line <= last; ++line) {
        RECT bounds{};
        bounds.left = LVIR_BOUNDS;
        SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(line),
                     reinterpret_cast<LPARAM>(&bounds));
        RECT both{};
        IntersectRect(&both, &bounds, &dirty);
        EXPECT_TRUE(EqualRect(&both, &bounds)) << "line " << line << " is not drawn again";
    }
}

struct ColumnCase {
    std::vector<WPARAM> keys;
    TapeColumn column;
    std::string heard;  // after the last key
};

// Left and Right move the current cell along its line, from the leftmost, and stop at the ends;
// a screen reader hears the column's header with the cell's text, an empty cell by its header.
TEST(Win32CheckAndCorrect, LeftAndRightMoveTheCurrentCell) {
    const ColumnCase cases[] = {
        {{VK_RIGHT}, TapeColumn::Amount, "Kwota: 12"},
        {{VK_RIGHT, VK_RIGHT}, TapeColumn::Sign, "Znak: \u00D7"},
        {{VK_RIGHT, VK_RIGHT, VK_RIGHT}, TapeColumn::Note, "Opis"},
        {{VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT}, TapeColumn::Note, "Opis"},
        {{VK_LEFT}, TapeColumn::Number, "Lp.: 1"},
        {{VK_RIGHT, VK_RIGHT, VK_LEFT}, TapeColumn::Amount, "Kwota: 12"},
    };
    CorrectingPane pane("12 * 3 =");
    pane.current(0);
    EXPECT_EQ(pane.window.currentTapeColumn(), std::optional<TapeColumn>(TapeColumn::Number))
        << "the first column current at first";
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.keys.size()) + " keys, heard " + c.heard);
        // Back to the first column, from wherever the case before left it.
        for (std::size_t i = 0; i < kTapeColumns.size(); ++i) pane.strikeColumn(VK_LEFT);
        ASSERT_EQ(pane.window.currentTapeColumn(), std::optional<TapeColumn>(TapeColumn::Number));
        std::string heard;
        for (WPARAM key : c.keys) heard = pane.strikeColumn(key);
        EXPECT_EQ(pane.window.currentTapeColumn(), std::optional<TapeColumn>(c.column));
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(pane.window.currentTapeLine(), std::optional<std::size_t>(0));
        pane.calculators.compare("the columns moved");
    }

    // A click on a cell makes it current; with Shift or Ctrl, Left and Right are not ours.
    RECT cell{};
    cell.top = kAmountColumn;
    cell.left = LVIR_BOUNDS;
    SendMessageW(pane.list, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&cell));
    const LPARAM at = MAKELPARAM(cell.left + 4, (cell.top + cell.bottom) / 2);
    SendMessageW(pane.list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(pane.list, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(pane.window.currentTapeColumn(), std::optional<TapeColumn>(TapeColumn::Amount));
    EXPECT_EQ(pane.window.currentTapeLine(), std::optional<std::size_t>(1));
    {
        const Modifiers shift(false, true);
        EXPECT_FALSE(pane.calculators.sendTo(pane.list, WM_KEYDOWN, VK_RIGHT));
    }
    EXPECT_EQ(pane.window.currentTapeColumn(), std::optional<TapeColumn>(TapeColumn::Amount));
}

// F2 on a keyed amount opens an edit box over its "Kwota" cell holding the amount; Enter
// corrects it and every row after it follows, the rows drawn again, the current line kept, "✎"
// before the amount, and what it was in the line's tip and sentence. F2 again starts from the
// amount without the mark; Esc drops what was typed. F2 on "Opis" writes the note as before.
// Ctrl+Z and Ctrl+Y, struck in the pane, take the correction back and make it again.
TEST(Win32CheckAndCorrect, AnAmountCorrectedInPlace) {
    CorrectingPane pane("9.99 + 5 + 2 =");
    Calculators& calculators = pane.calculators;
    const std::string& point = pane.point;
    HWND list = pane.list;
    const std::vector<Cells> before = listedLines(list);
    ASSERT_EQ(before.size(), 4u);
    EXPECT_EQ(before[3], (Cells{"4", "16" + point + "99", "* n=3", ""}));

    HWND editor = pane.amountEditor(0);
    ASSERT_NE(editor, nullptr) << "F2 on the amount opened no box";
    EXPECT_EQ(pane.window.tapeNoteEditor(), nullptr);
    EXPECT_EQ(GetParent(editor), list);
    EXPECT_EQ(GetFocus(), editor);
    EXPECT_EQ(textOf(editor), "9" + point + "99");
    RECT cell{};
    cell.top = kAmountColumn;
    cell.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&cell));
    const RECT box = rectIn(editor, list);
    EXPECT_EQ(box.left, cell.left);
    EXPECT_EQ(box.right, cell.right);
    EXPECT_EQ(box.top, cell.top);
    EXPECT_EQ(box.bottom, cell.bottom);

    typeInto(calculators, editor, wide("19" + point + "99"));
    UpdateWindow(list);
    strikeIn(calculators, editor, VK_RETURN);
    calculators.expected.front.correctTapeLine(0, "19" + point + "99");
    calculators.compare("9.99 corrected to 19.99");
    EXPECT_EQ(pane.window.tapeAmountEditor(), nullptr);
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(pane.window.currentTapeLine(), std::optional<std::size_t>(0));
    expectToBeDrawn(list, 0, 3);
    const std::vector<Cells> corrected = listedLines(list);
    EXPECT_EQ(corrected, linesOf(calculators.expected.front));
    ASSERT_EQ(corrected.size(), 4u);
    EXPECT_EQ(corrected[0], (Cells{"1", "\u270E 19" + point + "99", "+", ""}));
    EXPECT_EQ(corrected[3], (Cells{"4", "26" + point + "99", "* n=3", ""}));
    EXPECT_EQ(calculators.display(), " 26" + point + "99");
    ASSERT_FALSE(calculators.heard.empty());
    EXPECT_EQ(calculators.heard.back(), std::string(kCorrectedHeard) + "26" + point + "99");
    // What was there before: in the line's tip, its sentence, and heard with the amount's cell.
    EXPECT_EQ(tipOf(calculators, 0), calculators.expected.front.tapeLineTip(0));
    EXPECT_TRUE(tipOf(calculators, 0).starts_with("było 9" + point + "99, "))
        << tipOf(calculators, 0);
    EXPECT_EQ(cellOf(list, 0, 0), calculators.expected.front.tapeLineHeard(0));
    EXPECT_EQ(cellOf(list, 0, 0), "Pozycja 1: 19" + point + "99 plus, było 9" + point + "99");
    EXPECT_EQ(pane.strikeColumn(VK_LEFT), "Lp.: 1");
    EXPECT_EQ(pane.strikeColumn(VK_RIGHT), "Kwota: 19" + point + "99, było 9" + point + "99");

    // F2 again: the amount without its mark; Esc changes nothing.
    EXPECT_TRUE(calculators.sendTo(list, WM_KEYDOWN, VK_F2));
    editor = pane.window.tapeAmountEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(textOf(editor), "19" + point + "99");
    typeInto(calculators, editor, L"5");
    strikeIn(calculators, editor, VK_ESCAPE);
    EXPECT_EQ(pane.window.tapeAmountEditor(), nullptr);
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(listedLines(list), corrected);
    // Nor does the focus going elsewhere: an amount is corrected by Enter alone.
    EXPECT_TRUE(calculators.sendTo(list, WM_KEYDOWN, VK_F2));
    editor = pane.window.tapeAmountEditor();
    ASSERT_NE(editor, nullptr);
    typeInto(calculators, editor, L"7");
    SetFocus(pane.window.control(Control::przycisk7));
    EXPECT_EQ(pane.window.tapeAmountEditor(), nullptr);
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(listedLines(list), corrected);
    calculators.compare("the corrections dropped");

    // F2 on "Opis" writes the note, as it did before amounts were corrected.
    SetFocus(list);
    EXPECT_EQ(pane.strikeColumn(VK_RIGHT), "Znak: +");
    EXPECT_EQ(pane.strikeColumn(VK_RIGHT), "Opis");
    EXPECT_TRUE(calculators.sendTo(list, WM_KEYDOWN, VK_F2));
    EXPECT_EQ(pane.window.tapeAmountEditor(), nullptr);
    ASSERT_NE(pane.window.tapeNoteEditor(), nullptr);
    typeInto(calculators, pane.window.tapeNoteEditor(), L"Faktura");
    strikeIn(calculators, pane.window.tapeNoteEditor(), VK_RETURN);
    calculators.expected.front.noteTapeLine(0, "Faktura");
    EXPECT_EQ(listedLines(list)[0], (Cells{"1", "\u270E 19" + point + "99", "+", "Faktura"}));

    // Ctrl+Z and Ctrl+Y in the pane: the correction taken back and made again, the note kept,
    // the current line too.
    EXPECT_TRUE(calculators.ctrl('Z', list));
    calculators.compare("Ctrl+Z");
    EXPECT_EQ(listedLines(list), linesOf(calculators.expected.front));
    EXPECT_EQ(listedLines(list)[0], (Cells{"1", "9" + point + "99", "+", "Faktura"}));
    EXPECT_EQ(calculators.display(), " 16" + point + "99");
    EXPECT_EQ(calculators.heard.back(), kUndoneHeard);
    EXPECT_EQ(pane.window.currentTapeLine(), std::optional<std::size_t>(0));
    EXPECT_TRUE(calculators.ctrl('Y', list));
    calculators.compare("Ctrl+Y");
    EXPECT_EQ(listedLines(list), linesOf(calculators.expected.front));
    EXPECT_EQ(listedLines(list)[3], corrected[3]);
    EXPECT_EQ(calculators.heard.back(), kRedoneHeard);
    EXPECT_EQ(pane.window.currentTapeLine(), std::optional<std::size_t>(0));
    // Ctrl+Z anywhere in the window, as Ctrl+Y.
    EXPECT_TRUE(calculators.ctrl('Z'));
    EXPECT_TRUE(calculators.ctrl('Y'));
    calculators.compare("Ctrl+Z and Ctrl+Y on the display");
    EXPECT_EQ(listedLines(list)[3], corrected[3]);
}

// "Popraw" chosen from the pane's menu corrects the amount whichever cell was current.
TEST(Win32CheckAndCorrect, PoprawFromTheMenuEditsTheAmount) {
    CorrectingPane pane("4 + 6 =");
    pane.current(1);
    pane.strikeColumn(VK_RIGHT);
    pane.strikeColumn(VK_RIGHT);
    pane.strikeColumn(VK_RIGHT);
    ASSERT_EQ(pane.window.currentTapeColumn(), std::optional<TapeColumn>(TapeColumn::Note));
    choose(pane.window, WindowAction::CorrectTapeRow);
    HWND editor = pane.window.tapeAmountEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(textOf(editor), "6");
    EXPECT_EQ(pane.window.currentTapeColumn(), std::optional<TapeColumn>(TapeColumn::Amount));
    typeInto(pane.calculators, editor, L"16");
    strikeIn(pane.calculators, editor, VK_RETURN);
    pane.calculators.expected.front.correctTapeLine(1, "16");
    pane.calculators.compare("6 corrected to 16 from the menu");
    EXPECT_EQ(pane.calculators.display(), " 20");
    EXPECT_EQ(listedLines(pane.list), linesOf(pane.calculators.expected.front));
}

// Delete deletes a keyed amount with the key that took it; Insert asks for an amount with its
// sign in "Wstaw pozycję" and keys it before the current row; leaving the box changes nothing.
TEST(Win32CheckAndCorrect, RowsDeletedAndInserted) {
    CorrectingPane pane("10 + 20 + 30 =");
    Calculators& calculators = pane.calculators;
    const std::string& point = pane.point;
    HWND list = pane.list;

    pane.current(1);
    EXPECT_TRUE(calculators.sendTo(list, WM_KEYDOWN, VK_DELETE));
    calculators.expected.front.deleteTapeLine(1);
    calculators.compare("20 deleted");
    EXPECT_EQ(listedLines(list), linesOf(calculators.expected.front));
    EXPECT_EQ(listedLines(list).size(), 3u);
    EXPECT_EQ(calculators.display(), " 40");
    EXPECT_EQ(calculators.heard.back(), std::string(kRowDeletedHeard) + "40");
    EXPECT_EQ(pane.window.currentTapeLine(), std::optional<std::size_t>(1));

    // Insert before "30 =": -2.5 keyed with its sign.
    std::string seenPrompt;
    {
        DialogSteps steps{[&](HWND dialog) {
            EXPECT_EQ(textOf(dialog), kInsertRowTitle);
            seenPrompt = textOf(GetDlgItem(dialog, kInsertPromptId));
            EXPECT_EQ(textOf(GetDlgItem(dialog, IDOK)), "OK");
            EXPECT_EQ(textOf(GetDlgItem(dialog, IDCANCEL)), "Anuluj");
            HWND edit = GetDlgItem(dialog, kInsertedAmountId);
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(GetFocus(), edit);
            EXPECT_EQ(textOf(edit), "");
            EXPECT_EQ(accessibleText(edit, false), kInsertRowPrompt);
            SetWindowTextW(edit, wide("-2" + point + "5").c_str());
            strikeIn(edit, VK_RETURN);
        }};
        EXPECT_TRUE(calculators.sendTo(list, WM_KEYDOWN, VK_INSERT));
    }
    EXPECT_EQ(seenPrompt, kInsertRowPrompt);
    calculators.expected.front.insertTapeLine(1, "-2" + point + "5");
    calculators.compare("-2.5 inserted");
    // The amount with its sign key before the keys of 30: 10 + 2.5 − 30 =.
    const std::vector<Cells> inserted = listedLines(list);
    EXPECT_EQ(inserted, linesOf(calculators.expected.front));
    ASSERT_EQ(inserted.size(), 4u);
    EXPECT_EQ(inserted[1], (Cells{"2", "2" + point + "5", "\u2212", ""}));
    EXPECT_EQ(inserted[2], (Cells{"3", "30", "=", ""}));
    EXPECT_EQ(calculators.display(), "-17" + point + "5");
    EXPECT_EQ(calculators.heard.back(), std::string(kRowInsertedHeard) + "-17" + point + "5");
    EXPECT_EQ(GetFocus(), list) << "the focus not back where it was before the box";
    EXPECT_EQ(pane.window.currentTapeLine(), std::optional<std::size_t>(1));

    // Left by Esc, by "Anuluj" and by the close box: nothing inserted, nothing heard.
    const std::function<void(HWND)> leaving[] = {
        [](HWND dialog) { strikeIn(GetDlgItem(dialog, kInsertedAmountId), VK_ESCAPE); },
        [](HWND dialog) { pressIn(dialog, IDCANCEL); },
        [](HWND dialog) { SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    for (const auto& leave : leaving) {
        const std::size_t heard = calculators.heard.size();
        {
            DialogSteps steps{[&](HWND dialog) {
                SetWindowTextW(GetDlgItem(dialog, kInsertedAmountId), L"100");
                leave(dialog);
            }};
            calculators.sendTo(list, WM_KEYDOWN, VK_INSERT);
        }
        EXPECT_EQ(listedLines(list), inserted);
        EXPECT_EQ(calculators.heard.size(), heard);
    }
    calculators.compare("the box left");
}

// A row whose amount is a result: F2 on its amount, Delete and Insert beep, say why, and change
// nothing, no box shown; a correction that would make a later key fail is refused with a box
// and changes nothing either.
TEST(Win32CheckAndCorrect, WhatCannotBeCorrectedIsLeftAsItWas) {
    CorrectingPane pane("10 / 4 =");
    Calculators& calculators = pane.calculators;
    HWND list = pane.list;
    const std::vector<Cells> before = listedLines(list);
    ASSERT_EQ(before.size(), 3u);  // 10 ÷, 4 =, 2.5 *

    // Each key and what it does on "Kwota", done behind the recording window too.
    const std::pair<WPARAM, WindowAction> keys[] = {{VK_F2, WindowAction::CorrectTapeRow},
                                                    {VK_DELETE, WindowAction::DeleteTapeRow},
                                                    {VK_INSERT, WindowAction::InsertTapeRow}};
    pane.strikeColumn(VK_RIGHT);
    for (const auto& [key, action] : keys) {
        SCOPED_TRACE("key " + std::to_string(key));
        pane.current(2);
        const DialogSteps none{};
        EXPECT_TRUE(calculators.sendTo(list, WM_KEYDOWN, key));
        calculators.expected.front.perform(actionOf(action));
        EXPECT_EQ(pane.window.tapeAmountEditor(), nullptr);
        EXPECT_EQ(pane.window.tapeNoteEditor(), nullptr);
        EXPECT_EQ(pane.window.notice(), kResultNotCorrectable);
        ASSERT_FALSE(calculators.heard.empty());
        EXPECT_EQ(calculators.heard.back(), kResultNotCorrectable);
        calculators.compare("on a result");
        EXPECT_EQ(listedLines(list), before);
    }

    // 4 corrected to 0: the division would be by zero.
    HWND editor = pane.amountEditor(1);
    ASSERT_NE(editor, nullptr);
    typeInto(calculators, editor, L"0");
    std::string seen;
    std::string seenTitle;
    {
        DialogSteps steps{[&](HWND box) {
            seen = textOf(GetDlgItem(box, 0xFFFF));
            seenTitle = textOf(box);
            pressIn(box, IDOK);
        }};
        strikeIn(calculators, editor, VK_RETURN);
    }
    calculators.expected.front.correctTapeLine(1, "0");
    ASSERT_FALSE(calculators.expected.window.boxes.empty());
    EXPECT_EQ(seen, boxText(calculators.expected.window.boxes.back().text));
    EXPECT_EQ(seenTitle, calculators.expected.window.boxes.back().title);
    EXPECT_TRUE(seen.ends_with("Korekta nie została wprowadzona: tak skończyłaby się pozycja 2."))
        << seen;
    calculators.compare("4 corrected to 0, refused");
    EXPECT_EQ(listedLines(list), before);
    EXPECT_EQ(pane.window.tapeAmountEditor(), nullptr);
    EXPECT_EQ(calculators.display(), " 2" + pane.point + "5");
}

// The tooltip over one of the display's indicators.
std::string indicatorTip(const Calculators& calculators, HWND mark) {
    wchar_t text[256] = L"";
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = calculators.window.handle();
    tool.uId = reinterpret_cast<UINT_PTR>(mark);
    tool.lpszText = text;
    SendMessageW(calculators.window.tooltips(), TTM_GETTEXTW, std::size(text),
                 reinterpret_cast<LPARAM>(&tool));
    return narrow(text);
}

// The memory's text in the places chosen, changed with them at once.
TEST(Win32Settings, MemoryTextFollowsThePlaces) {
    Calculators calculators;
    const auto choose = [&](Command places) {
        SendMessageW(calculators.window.handle(), WM_SYSCOMMAND, systemMenuId(actionOf(places)), 0);
        calculators.expected.front.perform(actionOf(places));
    };
    choose(Command::Decimals2);
    calculators.press("5");
    calculators.ctrl('P');
    const std::string point = calculators.expected.front.engine().decimalSeparator();
    EXPECT_EQ(indicatorTip(calculators, calculators.window.memoryIndicator()),
              "Pamięć M: 5" + point + "00");
    choose(Command::Decimals3);
    EXPECT_EQ(calculators.expected.screen().memory, "5" + point + "000");
    EXPECT_EQ(indicatorTip(calculators, calculators.window.memoryIndicator()),
              "Pamięć M: 5" + point + "000");
    calculators.compare("5 M+, then 3 places");
}

// The adding machine's logic from the system menu and typed: amounts added by the + or -
// after them, Ctrl+Enter the subtotal, Enter the total; the indicator shows the count and "Σ";
// Ctrl+K steps back to the calculator's logic.
TEST(Win32Settings, AddingMachineTyped) {
    Calculators calculators;
    SendMessageW(calculators.window.handle(), WM_SYSCOMMAND,
                 systemMenuId(actionOf(Command::LogicAddingMachine)), 0);
    calculators.expected.front.perform(actionOf(Command::LogicAddingMachine));
    for (char ch : std::string("1000+2000+500-"))
        EXPECT_TRUE(calculators.send(WM_CHAR, static_cast<WPARAM>(ch))) << ch;
    calculators.expected.press("1000 + 2000 + 500 -");
    calculators.compare("a column of three amounts");
    EXPECT_EQ(calculators.display(), " 2500");
    EXPECT_EQ(textOf(calculators.window.settingsIndicator()), "n 3  \u03A3");
    {
        const Modifiers ctrl(true, false);
        EXPECT_TRUE(calculators.send(WM_KEYDOWN, VK_RETURN));
    }
    calculators.expected.front.run(Command::Subtotal);
    calculators.compare("Ctrl+Enter");
    EXPECT_EQ(calculators.heard.back(), "Podsuma 2500");
    EXPECT_TRUE(calculators.send(WM_KEYDOWN, VK_RETURN));
    calculators.expected.press("=");
    calculators.compare("Enter: the total");
    EXPECT_EQ(calculators.heard.back(), "Suma 2500, pozycji 3");
    EXPECT_EQ(textOf(calculators.window.settingsIndicator()), "\u03A3");
    EXPECT_TRUE(calculators.ctrl('K'));
    EXPECT_EQ(calculators.heard.back(), "Logika: Kalkulator");
    EXPECT_FALSE(IsWindowVisible(calculators.window.settingsIndicator()));
    calculators.compare("Ctrl+K");
}

TEST(Win32TapePane, MemoryIndicatorAndNames) {
    Calculators calculators;
    HWND mark = calculators.window.memoryIndicator();
    ShowWindow(calculators.window.handle(), SW_SHOW);
    EXPECT_FALSE(IsWindowVisible(mark));
    calculators.press("12 * 3");
    calculators.ctrl('P');
    calculators.press("5 * 4");
    calculators.ctrl('P');
    calculators.ctrl('R');
    calculators.compare("12 * 3 M+ 5 * 4 M+ MR");
    EXPECT_EQ(calculators.display(), " 56");
    EXPECT_TRUE(IsWindowVisible(mark));
    EXPECT_EQ(textOf(mark), kMemoryIndicator);
    EXPECT_EQ(accessibleText(mark, false), "M");
    const std::string description = accessibleText(mark, true);
    RecordProperty("memory_indicator_description", description);
    if (!description.empty()) {  // Wine's oleacc keeps no descriptions set for a window
        EXPECT_EQ(description, "Pamięć M: 56");
    }
    // Inside the display, at its left.
    RECT display{};
    RECT inside{};
    GetWindowRect(calculators.window.control(Control::wyswietlacz), &display);
    GetWindowRect(mark, &inside);
    RECT both{};
    IntersectRect(&both, &display, &inside);
    EXPECT_TRUE(EqualRect(&both, &inside)) << "the indicator outside the display";
    EXPECT_LT(inside.left - display.left, (display.right - display.left) / 4);

    calculators.ctrl('L');
    calculators.compare("MC");
    EXPECT_FALSE(IsWindowVisible(mark));
    EXPECT_EQ(accessibleText(calculators.window.tapePane(), false), kTapePaneName);
}

// The stand-in module beside this program, by its full path.
std::wstring fakeModule() {
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder + L"fake_uia.dll";
}

FakeUiaLog& fakeLog() {
    static FakeUiaLog* log = [] {
        HMODULE module = GetModuleHandleW(fakeModule().c_str());
        EXPECT_NE(module, nullptr) << "the stand-in module is not loaded";
        const auto get = reinterpret_cast<FakeUiaLogFunction>(
            reinterpret_cast<void (*)()>(GetProcAddress(module, "fakeUiaLog")));
        return get();
    }();
    return *log;
}

TEST(UiaAnnouncer, RaisesTheNotificationOnTheWindowsOwnElement) {
    Announcer announcer = uiaAnnouncer(fakeModule().c_str());
    ASSERT_TRUE(announcer) << "the stand-in module has both functions";
    FakeUiaLog& log = fakeLog();
    Calculators calculators(announcer);
    calculators.press("12 + 3 =");
    EXPECT_EQ(log.hostProviderCalls, 1);
    EXPECT_EQ(log.hostWindow, calculators.window.handle());
    ASSERT_EQ(log.notifications, 1);
    EXPECT_TRUE(log.ownProvider);
    EXPECT_EQ(log.kind, 2) << "NotificationKind_ActionCompleted";
    EXPECT_EQ(log.processing, 1) << "NotificationProcessing_ImportantMostRecent";
    EXPECT_EQ(std::wstring(log.text), L"15");
    EXPECT_EQ(log.textLength, 2u) << "a BSTR, its length in front of it";
    EXPECT_EQ(std::wstring(log.activity), kAnnouncementActivity);
    EXPECT_EQ(log.activityLength, std::wstring(kAnnouncementActivity).size());
    EXPECT_EQ(log.providerReferences, 0) << "the provider is released";

    // Texts in UTF-8 reach it as UTF-16.
    announcer(calculators.window.handle(), "Wynik działania");
    EXPECT_EQ(std::wstring(log.text), L"Wynik dzia\u0142ania");
    EXPECT_EQ(log.textLength, 15u);

    // No provider for the window: nothing raised, nothing to release, and the window goes on.
    const int asked = log.hostProviderCalls;
    const int raised = log.notifications;
    log.failHostProvider = true;
    calculators.press("9 sqr");
    log.failHostProvider = false;
    EXPECT_EQ(log.hostProviderCalls, asked + 1);
    EXPECT_EQ(log.notifications, raised);
    EXPECT_EQ(log.providerReferences, 0);
    EXPECT_EQ(calculators.display(), calculators.expected.window.display);
}

TEST(UiaAnnouncer, NoneWhereTheModuleOrTheFunctionIsMissing) {
    for (const wchar_t* module : {L"kernel32.dll", L"rachomat-no-such-module.dll"}) {
        EXPECT_FALSE(uiaAnnouncer(module)) << narrow(module);
    }
}

// The system's own module: under Wine it may lack the notification event, on Windows 10 and 11
// it has it. Either way a window starts with it, calculates and announces without failing.
TEST(UiaAnnouncer, TheSystemsAnnouncerNeverStopsTheWindow) {
    const Announcer uia = uiaAnnouncer();
    RecordProperty("system_has_notifications", uia ? "yes" : "no");
    Calculators calculators(systemAnnouncer());
    calculators.press("12 + 3 =");
    EXPECT_EQ(calculators.display(), " 15");
    calculators.press("Check2 Check2 9 sqr");
    EXPECT_EQ(calculators.display(), calculators.expected.window.display);
    if (uia)
        uia(calculators.window.handle(), "15");
}

// Through UI Automation's notification event, as a screen reader hears it: the amount's cell
// made current, the correction with the display after it, then the cell with what it was.
TEST(UiaAnnouncer, HearsACorrectionAndWhatTheAmountWas) {
    Announcer announcer = uiaAnnouncer(fakeModule().c_str());
    ASSERT_TRUE(announcer);
    FakeUiaLog& log = fakeLog();
    CorrectingPane pane("9.99 + 5 =", announcer);
    const std::wstring point = wide(pane.point);
    pane.current(0);
    EXPECT_TRUE(pane.calculators.sendTo(pane.list, WM_KEYDOWN, VK_RIGHT));
    EXPECT_EQ(std::wstring(log.text), L"Kwota: 9" + point + L"99");
    EXPECT_TRUE(pane.calculators.sendTo(pane.list, WM_KEYDOWN, VK_F2));
    HWND editor = pane.window.tapeAmountEditor();
    ASSERT_NE(editor, nullptr);
    typeInto(pane.calculators, editor, L"19" + point + L"99");
    strikeIn(pane.calculators, editor, VK_RETURN);
    EXPECT_EQ(std::wstring(log.text), L"Poprawiono, taśma przeliczona: 24" + point + L"99");
    EXPECT_TRUE(pane.calculators.sendTo(pane.list, WM_KEYDOWN, VK_LEFT));
    EXPECT_TRUE(pane.calculators.sendTo(pane.list, WM_KEYDOWN, VK_RIGHT));
    EXPECT_EQ(std::wstring(log.text), L"Kwota: 19" + point + L"99, było 9" + point + L"99");
    EXPECT_EQ(log.providerReferences, 0);
}

// The settings of results: Ctrl+D and Ctrl+Shift+D step them, heard in words; the indicator at
// the display's right edge names them while the places are not F, the number kept clear of it;
// the system menu's items choose them; and the registry keeps them for the next window.
TEST(Win32Settings, KeysIndicatorMenuAndRegistry) {
    Calculators calculators;
    ShowWindow(calculators.window.handle(), SW_SHOW);
    HWND indicator = calculators.window.settingsIndicator();
    HWND displayBox = calculators.window.control(Control::wyswietlacz);
    EXPECT_FALSE(IsWindowVisible(indicator));
    for (int i = 0; i < 3; ++i) calculators.ctrl('D');  // 0, 1, 2
    EXPECT_TRUE(IsWindowVisible(indicator));
    EXPECT_EQ(textOf(indicator), "2 5/4");
    const std::string description = accessibleText(indicator, true);
    RecordProperty("settings_indicator_description", description);
    if (!description.empty()) {  // Wine's oleacc keeps no descriptions set for a window
        EXPECT_EQ(description, "Miejsca po przecinku: 2, zaokrąglanie 5/4");
    }
    // Inside the display, at its right.
    RECT display{};
    RECT inside{};
    GetWindowRect(calculators.window.control(Control::wyswietlacz), &display);
    GetWindowRect(indicator, &inside);
    RECT both{};
    IntersectRect(&both, &display, &inside);
    EXPECT_TRUE(EqualRect(&both, &inside)) << "the indicator outside the display";
    EXPECT_LT(display.right - inside.right, (display.right - display.left) / 4);
    EXPECT_GT(HIWORD(SendMessageW(displayBox, EM_GETMARGINS, 0, 0)), 0);
    {
        const Modifiers shift(true, true);
        calculators.expected.front.key([] {
            KeyStroke stroke;
            stroke.ctrl = stroke.shift = true;
            stroke.letter = 'D';
            return stroke;
        }());
        EXPECT_TRUE(calculators.sendTo(displayBox, WM_KEYDOWN, 'D'));
    }
    EXPECT_EQ(textOf(indicator), "2 \u2191");
    calculators.press("28 / 3 =");
    EXPECT_EQ(calculators.display(), " 9.34");
    calculators.compare("Ctrl+D three times, Ctrl+Shift+D, 28 / 3 =");
    EXPECT_EQ(calculators.heard.back(), "9.34");

    // From the system menu: A.
    SendMessageW(calculators.window.handle(), WM_SYSCOMMAND,
                 systemMenuId(actionOf(Command::DecimalsAmounts)), 0);
    calculators.expected.front.perform(actionOf(Command::DecimalsAmounts));
    EXPECT_EQ(textOf(indicator), "A \u2191");
    calculators.press("1234 + 1000 =");
    EXPECT_EQ(calculators.display(), " 22.34");
    calculators.compare("A from the system menu, 1234 + 1000 =");
    {
        Win32Window next(GetModuleHandleW(nullptr), [](HWND, const std::string&) {});
        EXPECT_EQ(next.frontend().screen().places, DecimalPlaces::Amounts);
        EXPECT_EQ(next.frontend().screen().rounding, Rounding::Up);
        EXPECT_EQ(textOf(next.settingsIndicator()), "A \u2191");
    }
    SendMessageW(calculators.window.handle(), WM_SYSCOMMAND,
                 systemMenuId(actionOf(Command::DecimalsFloating)), 0);
    EXPECT_FALSE(IsWindowVisible(indicator));
    EXPECT_EQ(HIWORD(SendMessageW(displayBox, EM_GETMARGINS, 0, 0)), 0);
}

// The grand total's "GT" beside the "M" while anything was added, its keys heard; +VAT from its
// key, and the VAT rate from the system menu, kept in the registry for the next window.
TEST(Win32Totals, GrandTotalIndicatorVatKeysAndRate) {
    Calculators calculators;
    ShowWindow(calculators.window.handle(), SW_SHOW);
    HWND gt = calculators.window.grandTotalIndicator();
    EXPECT_FALSE(IsWindowVisible(gt));
    calculators.press("2 / 4 = 2 * 3 =");
    EXPECT_TRUE(IsWindowVisible(gt));
    EXPECT_EQ(textOf(gt), kGrandTotalIndicator);
    RECT memory{};
    RECT beside{};
    GetWindowRect(calculators.window.memoryIndicator(), &memory);
    GetWindowRect(gt, &beside);
    EXPECT_GE(beside.left, memory.right) << "GT over the M";
    // Its tooltip names the total and the count, as the memory's does.
    EXPECT_EQ(
        indicatorTip(calculators, gt),
        "Suma GT: 6" + calculators.expected.front.engine().decimalSeparator() + "5, pozycji: 2");
    calculators.ctrl('G');
    EXPECT_EQ(calculators.display(), " 6.5");
    calculators.compare("2 / 4 = 2 * 3 = GT");
    calculators.ctrl('G');
    EXPECT_FALSE(IsWindowVisible(gt));
    EXPECT_EQ(calculators.heard.back(), "Suma GT wyczyszczona");

    SendMessageW(calculators.window.handle(), WM_SYSCOMMAND,
                 systemMenuId(actionOf(Command::VatRate8)), 0);
    calculators.expected.front.perform(actionOf(Command::VatRate8));
    calculators.press("150");
    calculators.ctrl('B');
    EXPECT_EQ(calculators.display(), " 162");
    calculators.compare("8 %, 150 +VAT");
    EXPECT_EQ(calculators.heard.back(), "Netto 150, VAT 12, brutto 162");
    {
        Win32Window next(GetModuleHandleW(nullptr), [](HWND, const std::string&) {});
        EXPECT_EQ(next.frontend().screen().vatRate, VatRate::Percent8);
    }
}

// The printout's pages as the window draws them on a printer. Wine has no printer here (its
// printers come from CUPS, and its PostScript driver makes no device context without one), so
// a page is drawn on an enhanced metafile of the screen's size, which records every text drawn:
// each line of the page, in order, one under another, all inside the page.
TEST(Win32Print, EachLineOfAPageDrawnInAFaceThatFitsThePage) {
    Session s;
    s.press("2.5 * 3 = MC 1234 / 4 =");
    const std::vector<PrintPage> pages = s.front.printPages({}, {2026, 12, 13, 9, 15});
    ASSERT_EQ(pages.size(), 1u);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateEnhMetaFileW(screen, nullptr, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    Win32Window::drawPrintPage(dc, pages[0]);
    HENHMETAFILE metafile = CloseEnhMetaFile(dc);
    const std::vector<DrawnText> drawn = textsOf(metafile);
    DeleteEnhMetaFile(metafile);
    std::vector<std::string> texts;
    for (const DrawnText& d : drawn) texts.push_back(d.text);
    EXPECT_EQ(texts, pages[0]);
    // Inside the margins: 10 mm from the paper's edges (a screen's device has no paper: its
    // whole area stands for it).
    const RECT area = Win32Window::printArea(screen);
    const int marginX = GetDeviceCaps(screen, LOGPIXELSX) * 10 / 254;
    const int marginY = GetDeviceCaps(screen, LOGPIXELSY) * 10 / 254;
    EXPECT_GE(area.left, marginX);
    EXPECT_GE(area.top, marginY);
    EXPECT_LE(area.right, GetDeviceCaps(screen, HORZRES) - marginX);
    EXPECT_LE(area.bottom, GetDeviceCaps(screen, VERTRES) - marginY);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].at.x, area.left);
    EXPECT_EQ(drawn[0].at.y, area.top);
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].at.x, area.left);
        EXPECT_GT(drawn[i].at.y, drawn[i - 1].at.y);
    }

    // The face: a page's characters across and its lines down fit the print area.
    int lineHeight = 0;
    HFONT face = Win32Window::printFace(screen, area, lineHeight);
    const HGDIOBJ before = SelectObject(screen, face);
    SIZE across{};
    const std::wstring widest(kPrintLineWidth, L'0');
    GetTextExtentPoint32W(screen, widest.c_str(), static_cast<int>(widest.size()), &across);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, before);
    DeleteObject(face);
    EXPECT_LE(across.cx, area.right - area.left);
    EXPECT_GT(across.cx, (area.right - area.left) / 2);  // not needlessly small
    EXPECT_LE(metrics.tmHeight, lineHeight);
    EXPECT_LE(lineHeight * static_cast<int>(kPrintPageLines), area.bottom - area.top);
    EXPECT_TRUE((metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0) << "not a fixed-width face";
    ReleaseDC(nullptr, screen);
}

// Where the system has a printer, the document goes to a file instead of its port.
TEST(Win32Print, ToAFileOnThePrinterThereIs) {
    wchar_t printer[512] = L"";
    DWORD size = 512;
    if (!GetDefaultPrinterW(printer, &size))
        GTEST_SKIP() << "no printer: Wine without CUPS has none";
    TempDir dir;
    const std::string output = dir.file("taśma.prn");
    Session s;
    s.press("2 + 3 =");
    HDC dc = CreateDCW(nullptr, printer, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_TRUE(Win32Window::printPages(dc, s.front.printPages({}, {2026, 12, 13, 9, 15}),
                                        wide(output).c_str()));
    DeleteDC(dc);
    EXPECT_FALSE(bytesOf(output).empty());
}

}  // namespace
}  // namespace rachomat::test
