// The real Windows window, started as its own process (under Wine here) and driven from outside
// as a person or an assistive tool does: clicks on its controls, typed keys, message boxes and
// the file dialog answered. After each step the window must show what the same keys give behind
// the recording window (display, the four panels, caption, enabled controls, check boxes,
// boxes with their texts and titles), and the tape file must hold the same bytes. Ctrl+T shows
// the tape pane, the memory's keys work when struck for real, Ctrl+Z brings a cleared tape back,
// a row's note is typed in the pane through the program's own message loop, and so is a keyed
// amount corrected, deleted and inserted. Each program keeps its session in a folder of the
// test's own.
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frontend/layout.h"
#include "session/session_io.h"
#include "system/windows_text.h"
#include "tests/session.h"
#include "tests/temp_dir.h"
#include "tests/win32_compare.h"
#include "win32/clipboard.h"
#include "win32/win32_window.h"

#ifndef RACHOMAT_EXE
#error RACHOMAT_EXE names the program under test
#endif

namespace rachomat::test {
namespace {

using namespace std::chrono_literals;

std::string textOf(HWND hwnd) {
    wchar_t buffer[4096] = L"";
    DWORD_PTR n = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer), SMTO_NORMAL, 5000,
                        &n);
    return narrow(std::wstring(buffer, n));
}

template <typename Condition>
bool waitFor(Condition&& condition, std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return condition();
}

// The calculator as a process of its own.
class Program {
  public:
    Program() {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // RACHOMAT_EXE in the environment names another copy, e.g. the installed one.
        const char* other = std::getenv("RACHOMAT_EXE");
        std::wstring command = L"\"" + wide(other != nullptr ? other : RACHOMAT_EXE) + L"\"";
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process))
            throw std::runtime_error("the program does not start");
        waitFor([&] { return (main = topWindow(kWindowClass)) != nullptr; }, 30s);
    }
    ~Program() {
        TerminateProcess(process.hProcess, 0);
        WaitForSingleObject(process.hProcess, 10000);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    HWND main = nullptr;

    HWND control(Control c) const {
        return GetDlgItem(main, kFirstControlId + static_cast<int>(c));
    }

    // A visible top-level window of the program with this class ("#32770": a box or a dialog).
    HWND topWindow(const wchar_t* cls) const {
        struct Search {
            DWORD pid;
            const wchar_t* cls;
            HWND found;
        } search{process.dwProcessId, cls, nullptr};
        EnumWindows(
            [](HWND hwnd, LPARAM l) -> BOOL {
                auto* s = reinterpret_cast<Search*>(l);
                DWORD pid = 0;
                GetWindowThreadProcessId(hwnd, &pid);
                wchar_t name[64] = L"";
                GetClassNameW(hwnd, name, 64);
                if (pid == s->pid && IsWindowVisible(hwnd) && lstrcmpW(name, s->cls) == 0) {
                    s->found = hwnd;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    HWND dialog() const { return topWindow(L"#32770"); }

    // The window in front, where SendInput's keys go.
    bool toFront() const {
        SetForegroundWindow(main);
        return waitFor([&] { return GetForegroundWindow() == main; });
    }

    // A click as the mouse makes it; returns when the program has handled it or has opened a
    // box or dialog of its own (which then waits for an answer).
    void click(Control c) const {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(control(c), BM_CLICK, 0, 0, SMTO_NORMAL, 400, &ignored);
    }

    // Both are handled by the program's message loop, as typed keys are.
    void type(char c) const {
        PostMessageW(control(Control::wyswietlacz), WM_CHAR, static_cast<WPARAM>(c), 1);
    }
    void key(UINT vk, bool extended = false) const {
        const LPARAM l = 1 | (extended ? 1 << 24 : 0);
        PostMessageW(control(Control::wyswietlacz), WM_KEYDOWN, vk, l);
        PostMessageW(control(Control::wyswietlacz), WM_KEYUP, vk, l | (3u << 30));
    }

    // The text of a status bar panel lives in the program's memory: the request goes there.
    std::string panel(int number) const {
        HWND bar = control(Control::StatusBar1);
        const auto length = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, number - 1, 0));
        const SIZE_T bytes = (length + 1) * sizeof(wchar_t);
        void* remote = VirtualAllocEx(process.hProcess, nullptr, bytes, MEM_COMMIT | MEM_RESERVE,
                                      PAGE_READWRITE);
        SendMessageW(bar, SB_GETTEXTW, number - 1, reinterpret_cast<LPARAM>(remote));
        std::wstring text(length + 1, L'\0');
        ReadProcessMemory(process.hProcess, remote, text.data(), bytes, nullptr);
        VirtualFreeEx(process.hProcess, remote, 0, MEM_RELEASE);
        text.resize(length);
        return narrow(text);
    }

    PROCESS_INFORMATION process{};
};

// A message box: the text of its static control, its title, the buttons it has.
struct SeenBox {
    std::string text;
    std::string title;
    bool hasYesNo;
    bool hasOk;
    HICON icon;  // nothing when the box has none
};

// The icon a box shows, from its icon control (its id differs between Windows and Wine).
HICON iconOf(HWND box) {
    for (int id : {20, 0x0440}) {
        HWND control = GetDlgItem(box, id);
        if (control != nullptr && IsWindowVisible(control))
            return reinterpret_cast<HICON>(SendMessageW(control, STM_GETICON, 0, 0));
    }
    return nullptr;
}

SeenBox read(HWND box) {
    return {textOf(GetDlgItem(box, 0xFFFF)), textOf(box), GetDlgItem(box, IDYES) != nullptr,
            GetDlgItem(box, IDOK) != nullptr, iconOf(box)};
}

// A key struck through the system's input queue (SendInput), to the window in front, with
// `held` keys (Shift, Ctrl) down around it: the keyboard layout makes characters of it, and the
// window sees the held keys down, as for a person.
void strike(WORD vk, std::initializer_list<WORD> held = {}, bool extended = false) {
    std::vector<INPUT> inputs;
    const auto add = [&](WORD key, DWORD flags) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = key;
        in.ki.dwFlags = flags;
        inputs.push_back(in);
    };
    for (WORD key : held) add(key, 0);
    const DWORD ext = extended ? KEYEVENTF_EXTENDEDKEY : 0;
    add(vk, ext);
    add(vk, ext | KEYEVENTF_KEYUP);
    for (WORD key : held) add(key, KEYEVENTF_KEYUP);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The Delete key as the front end takes it from a window.
KeyStroke deleteKey() {
    KeyStroke stroke;
    stroke.named = kDelete;
    return stroke;
}

void press(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The dialog's name field, or nothing.
HWND fileNameField(HWND dialog) {
    HWND edit = nullptr;
    EnumChildWindows(
        dialog,
        [](HWND hwnd, LPARAM l) -> BOOL {
            wchar_t name[16] = L"";
            GetClassNameW(hwnd, name, 16);
            if (lstrcmpiW(name, L"Edit") == 0 && IsWindowVisible(hwnd)) {
                *reinterpret_cast<HWND*>(l) = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&edit));
    return edit;
}

// The file name typed into the dialog's name field, then its OK button.
void typeFileName(HWND dialog, const std::string& path) {
    HWND edit = fileNameField(dialog);
    ASSERT_NE(edit, nullptr) << "no name field in the file dialog";
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide(path).c_str()));
    press(dialog, IDOK);
}

std::wstring settingsKey() {
    return L"Software\\" + wide(kSettingsOrganization) + L"\\" + wide(kSettingsApplication);
}

// The program starts as on a first run: the pane hidden, as no setting says otherwise.
struct FirstRun {
    FirstRun() {
        for (const char* name : {kTapePaneShownSetting, kDecimalPlacesSetting, kRoundingSetting,
                                 kVatRateSetting, kRememberSessionSetting})
            RegDeleteKeyValueW(HKEY_CURRENT_USER, settingsKey().c_str(), wide(name).c_str());
        // No session of an earlier run either.
        DeleteFileW(wide(session_io::defaultSessionFile()).c_str());
    }
};

class Win32Window : public testing::Test {
  protected:
    // Runs the keys on both calculators; boxes and file dialogs that the recording window met
    // are looked for in the program and answered the same way.
    void step(const std::string& keys) {
        for (Control c : keysOf(keys)) {
            const std::size_t boxesBefore = expected.window.boxes.size();
            const int dialogsBefore = expected.window.dialogs;
            expected.front.click(c);
            program.click(c);
            answerLikeTheOracle(boxesBefore, dialogsBefore, c);
        }
        compare(keys);
    }

    void typed(const std::string& characters, const std::string& keysMeant) {
        for (char ch : characters) program.type(ch);
        for (Control c : keysOf(keysMeant)) expected.front.click(c);
        waitFor([&] {
            return textOf(program.control(Control::wyswietlacz)) == expected.window.display;
        });
        compare("typed " + characters);
    }

    // A key that is not a character, and what it does to the recording window.
    template <typename Oracle>
    void key(UINT vk, bool extended, Oracle&& oracle, const std::string& name) {
        program.key(vk, extended);
        oracle();
        waitFor([&] {
            return textOf(program.control(Control::wyswietlacz)) == expected.window.display;
        });
        compare(name);
    }

    void answerLikeTheOracle(std::size_t boxesBefore, int dialogsBefore, Control c) {
        // Boxes and dialogs come in the order the logic opened them: the file dialog of a Yes
        // answer comes after its box, a failure box after the dialog.
        std::size_t box = boxesBefore;
        int dialogs = dialogsBefore;
        while (box < expected.window.boxes.size() || dialogs < expected.window.dialogs) {
            HWND shown = nullptr;
            ASSERT_TRUE(waitFor([&] { return (shown = program.dialog()) != nullptr; }))
                << "no box or dialog after " << controlName(c);
            if (GetDlgItem(shown, 0xFFFF) != nullptr && box < expected.window.boxes.size()) {
                const RecordedBox& want = expected.window.boxes[box++];
                const SeenBox seen = read(shown);
                // A carriage return alone is the logic's line break; the box shows a line feed.
                std::string text = want.text;
                std::replace(text.begin(), text.end(), '\r', '\n');
                EXPECT_EQ(seen.text, text);
                EXPECT_EQ(seen.title, want.title);
                EXPECT_EQ(seen.hasYesNo, want.buttons == Buttons::YesNo);
                EXPECT_EQ(seen.hasOk, want.buttons == Buttons::Ok);
                // Which icon cannot be told from outside (each process has its own copies of
                // the system's icons), only whether there is one.
                EXPECT_EQ(seen.icon != nullptr, want.icon != Icon::None) << want.text;
                press(shown, want.answer == Answer::Yes  ? IDYES
                             : want.answer == Answer::No ? IDNO
                                                         : IDOK);
            } else {
                ++dialogs;
                if (expected.window.fileAnswer)
                    typeFileName(shown, *expected.window.fileAnswer == oracleTape
                                            ? tape
                                            : *expected.window.fileAnswer);
                else
                    press(shown, IDCANCEL);
            }
            ASSERT_TRUE(waitFor([&] { return !IsWindow(shown) || !IsWindowVisible(shown); }));
        }
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(program.main, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
    }

    void compare(const std::string& after) {
        SCOPED_TRACE("after " + after);
        EXPECT_EQ(textOf(program.control(Control::wyswietlacz)), expected.window.display);
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(program.panel(n), expected.window.panels[static_cast<std::size_t>(n - 1)])
                << "panel " << n;
        EXPECT_EQ(textOf(program.main),
                  expected.window.caption == oracleTape ? tape : expected.window.caption);
        expectControlsAsRecorded(expected.window, [&](Control c) { return program.control(c); });
        EXPECT_EQ(bytesOf(tape), bytesOf(oracleTape));
        EXPECT_EQ(program.dialog(), nullptr) << "a box or dialog is still open";
    }

    TempDir dir;
    std::string tape = dir.file("taśma.txt");
    std::string oracleTape = dir.file("wzorzec.txt");
    SessionFolder sessionFolder;
    FirstRun firstRun;
    Program program;
    Session expected;
};

TEST_F(Win32Window, StartsAsTheTableSays) {
    ASSERT_NE(program.main, nullptr);
    compare("start");
    for (const ControlLayout& c : windowLayout()) {
        if (c.kind == ControlKind::FileDialog)
            continue;
        EXPECT_NE(program.control(c.id), nullptr) << c.name();
    }
    EXPECT_EQ(textOf(program.control(Control::przycisksqrt)), "X ^2");
    EXPECT_EQ(textOf(program.control(Control::Check2)), "Tryb Statystyczny");
    EXPECT_EQ(textOf(program.main), "Rachomat Tryb Normalny");
    EXPECT_EQ(program.panel(4), "Normalny");
    // Fixed size: no maximize box, no sizing border.
    const LONG_PTR style = GetWindowLongPtrW(program.main, GWL_STYLE);
    EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
}

TEST_F(Win32Window, EverydayCalculations) {
    ASSERT_NE(program.main, nullptr);
    step("12 . 5");
    EXPECT_EQ(textOf(program.control(Control::wyswietlacz)), " 12.5");
    step("+ 7 =");
    EXPECT_EQ(textOf(program.control(Control::wyswietlacz)), " 19.5");
    step("CE 2 + 3 + 4 * 2 =");
    step("CE 200 + 10 %");
    step("CE 30 sin");
    step("cos tg ctg x2 x3 sqr log");
    step("CE 0 ctg");      // "Wpisz dane!!!"
    step("CE 2 +/- sqr");  // a negative root
    step("CE 5 / 0 =");    // division by zero, answered
    step("Command2");      // the About box
}

TEST_F(Win32Window, StatisticsMode) {
    ASSERT_NE(program.main, nullptr);
    step("Check2");
    step("4 ZATW 8 ZATW 15 ZATW 16 ZATW 23 ZATW 42 ZATW");
    step("srednia");
    step("mediana wariancja odchylenie");
    step("Check2");
}

TEST_F(Win32Window, TapeWithTheFileDialog) {
    ASSERT_NE(program.main, nullptr);
    expected.window.fileAnswer = oracleTape;
    step("Check1 Command1");
    step("2 + 3 = 4 * 5 =");
    EXPECT_EQ(bytesOf(tape), tapeLines({" 2 +  3 =  5", " 4 *  5 =  20"}));
    step("Check2 1 ZATW 2 ZATW srednia");
    step("Check1 Check1 7 - 1 =");
}

TEST_F(Win32Window, TapeAskedForWhenNoFileWasChosen) {
    ASSERT_NE(program.main, nullptr);
    expected.window.fileAnswer = oracleTape;
    step("Check1 2 + 3 =");  // Yes, then the dialog
    expected.window.yesNoAnswer = Answer::No;
    step("Check1 Check1");
}

TEST_F(Win32Window, TypedKeys) {
    ASSERT_NE(program.main, nullptr);
    typed("12.5", "12 . 5");
    typed(",", ".");
    typed("+3=", "+ 3 =");
    typed("*2%", "* 2 %");
    key(
        VK_ESCAPE, false, [&] { expected.press("CE"); }, "Esc");
    typed("7-2", "7 - 2");
    key(
        VK_RETURN, true, [&] { expected.press("="); }, "the keypad's Enter");
    key(
        VK_DELETE, true, [&] { expected.front.key(deleteKey()); }, "Delete");
    EXPECT_EQ(textOf(program.control(Control::wyswietlacz)), "0");
    typed("123", "123");
    key(
        VK_BACK, false, [&] { expected.front.backspace(); }, "Backspace");
    typed("+4", "+ 4");
    key(
        VK_RETURN, false, [&] { expected.press("="); }, "the main Enter");
    EXPECT_EQ(textOf(program.control(Control::wyswietlacz)), " 16");
}

// Numbers that the keys make exact are shown exactly, with nothing left of the binary
// fractions behind them: in the display and, for a function key or a percentage, in the
// result panel.
struct ExactCase {
    const char* keys;
    const char* display;
    const char* resultPanel;  // nullptr: not looked at beyond the comparison
};

class ExactNumbers : public Win32Window, public testing::WithParamInterface<ExactCase> {};

TEST_P(ExactNumbers, ShownExactly) {
    ASSERT_NE(program.main, nullptr);
    step(std::string("CE ") + GetParam().keys);
    EXPECT_EQ(textOf(program.control(Control::wyswietlacz)), GetParam().display);
    if (GetParam().resultPanel != nullptr) {
        EXPECT_EQ(program.panel(2), GetParam().resultPanel);
    }
}

const ExactCase kExactCases[] = {
    {"1 / 3 = * 3 =", " 1", nullptr},
    {"10 / 3 = * 3 =", " 10", nullptr},
    {"2 sqr x2", "2", "2"},
    {"1 / 3 = * 300 %", "1", nullptr},
    {"Check2 1 / 3 = ZATW 2 / 3 = ZATW srednia * 2 =", " 1", nullptr},
    {"200 + 9 sqr %", "206", "206"},
    {"Check2 4 ZATW 8 ZATW 100 + srednia %", "106", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Win32Window, ExactNumbers, testing::ValuesIn(kExactCases),
                         [](const testing::TestParamInfo<ExactCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

// Keys with what they do since the Delete key clears only the number being entered, the
// percent key after a division gives a ratio, the sign key keeps a typed point, no more than
// 15 digits are typed, pasted digits may be grouped by spaces, and the percent and function
// keys write the tape. Each runs after CE, with the tape file chosen first when it has tape
// lines to hold.
struct KeysCase {
    const char* name;
    const char* pasted;  // put on the clipboard and pasted with Ctrl+V first; nullptr: nothing
    const char* keys;    // key names as in keysOf(), and Delete for the Delete key
    const char* display;
    bool tapeOn;
    std::vector<std::string> tape;  // the tape file's lines, when it is on
    std::vector<std::string> boxes;
};

// clang-format off
const KeysCase kKeysCases[] = {
    {"PercentOfADivision", nullptr, "5 / 6 %", "83.3333333333333", false, {}, {}},
    {"PercentOfADivisionThenEquals", nullptr, "500 / 2000 % =", " 25", false, {}, {}},
    {"PercentOfADivisionByZero", nullptr, "5 / 0 %", "0", false, {}, {"Dzielenie przez zero"}},
    {"SignKeepsTheTypedPoint", nullptr, "1 . +/- 5", "-1.5", false, {}, {}},
    {"ChainedDivisions", nullptr, "1 / 4 / 2 /", " 0.125", false, {}, {}},
    {"SignOfAHalf", nullptr, "1 / 2 = +/-", "-0.5", false, {}, {}},
    {"MeanOfZeroAndOne", nullptr, "Check2 0 zatwierdz 1 zatwierdz srednia", " 0.5", false, {}, {}},
    {"FifteenDigitsTyped", nullptr, "1234567890123456", " 123456789012345", false, {}, {}},
    {"DeleteClearsTheEntryOnly", nullptr, "12 + 5 Delete 2 =", " 14", false, {}, {}},
    {"DeleteAfterAResult", nullptr, "2 + 3 = Delete + 1 =", " 1", false, {}, {}},
    {"PastedWithGroupSpaces", "1 234,56", "+ 1 =", " 1235.56", false, {}, {}},
    {"PercentOnTheTape", nullptr, "250 * 23 %", nullptr, true, {" 250 *  23 % =  57.5"}, {}},
    {"FunctionKeyOnTheTape", nullptr, "5 + 9 sqr =", nullptr, true,
     {"sqr  9 =  3", " 5 +  3 =  8"}, {}},
    {"SineOnTheTape", nullptr, "30 +/- sin", nullptr, true, {"SinX -30 = -.5"}, {}},
    {"RefusedFunctionsWriteNothing", nullptr, "0 log 4 +/- sqr", nullptr, true, {},
     {"Wpisz dane!!!", "Liczba ujemna !!!, wpisz liczbe dodatnia "}},
    // Decimal numbers: amounts add up to the grosz.
    {"ChangeFromHundred", nullptr, "100 - 99.99 =", " 0.01", true, {" 100 -  99.99 =  .01"}, {}},
    {"TenthsAdded", nullptr, "0.1 + 0.2 =", " 0.3", false, {}, {}},
    {"VarianceOfTwoPrices", nullptr, "Check2 10.10 zatwierdz 10.20 zatwierdz wariancja",
     " 0.005", false, {}, {}},
    {"LogOfThousandLessThree", nullptr, "1000 log - 3 =", " 0", false, {}, {}},
    {"LogOfEight", nullptr, "8 log", "0.903089986991944", false, {}, {}},
    {"DigitAfterDivisionByZero", nullptr, "100 / 0.00 = 4 =", " 25", false, {},
     {"Dzielenie przez zero"}},
    {"DigitAfterNegativeRoot", nullptr, "5 + 9 +/- sqr 4 =", " 9", false, {},
     {"Liczba ujemna !!!, wpisz liczbe dodatnia "}},
    {"UndefinedTangent", nullptr, "90 tg", "90", false, {}, {"Tangens nie istnieje dla tego kąta"}},
    {"PastedWithGroupPoints", "1.234,56 zł", "", " 1234.56", false, {}, {}},
    {"PastedExponentTypedOn", "2,5E3", "1", "25001", false, {}, {}},
    {"PastedLargeExponentNotTypedOn", "1E300", "5", "5", false, {}, {}},
    {"PastedTooManyDigits", "1234567890123456789", "", " 0", false, {}, {}},
};
// clang-format on

void PrintTo(const KeysCase& c, std::ostream* out) {
    *out << (c.pasted != nullptr ? std::string("paste \"") + c.pasted + "\", " : "") << c.keys;
}

class KeysOfTheRealWindow : public Win32Window, public testing::WithParamInterface<KeysCase> {
  protected:
    ~KeysOfTheRealWindow() override { DestroyWindow(clipboardOwner); }

    // Ctrl+V, typed, of a text this program put on the clipboard.
    void paste(const std::string& text) {
        ASSERT_TRUE(putClipboardUnicodeText(clipboardOwner, text));
        expected.window.clipboard = text;
        ASSERT_TRUE(program.toFront());
        strike('V', {VK_CONTROL});
        expected.front.paste();
        waitFor([&] {
            return textOf(program.control(Control::wyswietlacz)) == expected.window.display;
        });
        compare("Ctrl+V of " + text);
    }

    // The clipboard takes a text only from a window.
    HWND clipboardOwner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                          GetModuleHandleW(nullptr), nullptr);
};

TEST_P(KeysOfTheRealWindow, AsTheRecordingWindow) {
    ASSERT_NE(program.main, nullptr);
    const KeysCase& c = GetParam();
    if (c.tapeOn) {
        expected.window.fileAnswer = oracleTape;
        step("Check1 Command1");
    }
    step("CE");
    if (c.pasted != nullptr)
        paste(c.pasted);
    // Clicks up to each Delete, which is a key of the keyboard only.
    std::istringstream words(c.keys);
    std::string clicks;
    for (std::string word; words >> word;) {
        if (word != "Delete") {
            clicks += " " + word;
            continue;
        }
        if (!clicks.empty())
            step(clicks);
        clicks.clear();
        key(
            VK_DELETE, true, [&] { expected.front.key(deleteKey()); }, "Delete");
    }
    if (!clicks.empty())
        step(clicks);

    if (c.display != nullptr) {
        EXPECT_EQ(textOf(program.control(Control::wyswietlacz)), c.display);
    }
    EXPECT_EQ(expected.boxTexts(), c.boxes);
    std::string lines;
    for (const std::string& line : c.tape) lines += line + "\r\n";
    EXPECT_EQ(bytesOf(tape), lines);
}

INSTANTIATE_TEST_SUITE_P(Win32Window, KeysOfTheRealWindow, testing::ValuesIn(kKeysCases),
                         [](const testing::TestParamInfo<KeysCase>& info) {
                             return std::string(info.param.name);
                         });

// Real key strokes through the system's input queue (SendInput), to the window in front: the
// keyboard layout turns them into characters, as it does for a person.
TEST_F(Win32Window, RealKeyStrokes) {
    ASSERT_NE(program.main, nullptr);
    ASSERT_TRUE(program.toFront());
    for (char c : std::string("7*6")) {
        const SHORT key = VkKeyScanW(static_cast<wchar_t>(c));
        if ((HIBYTE(key) & 1) != 0)
            strike(LOBYTE(key), {VK_SHIFT});
        else
            strike(LOBYTE(key));
    }
    strike(VK_RETURN, {}, true);  // the keypad's Enter
    expected.press("7 * 6 =");
    waitFor(
        [&] { return textOf(program.control(Control::wyswietlacz)) == expected.window.display; });
    compare("7*6 and the keypad's Enter");
    EXPECT_EQ(textOf(program.control(Control::wyswietlacz)), " 42");
    strike(VK_ESCAPE);
    expected.press("CE");
    waitFor(
        [&] { return textOf(program.control(Control::wyswietlacz)) == expected.window.display; });
    compare("Esc");
}

// The function keys' letters and Insert, struck for real: "12q" squares, "@" takes the root,
// and Insert adds the number to the data list in statistics mode.
TEST_F(Win32Window, RealKeyStrokesForFunctionsAndInsert) {
    ASSERT_NE(program.main, nullptr);
    const auto strikeCharacters = [&](const std::string& characters) {
        for (char c : characters) {
            const SHORT key = VkKeyScanW(static_cast<wchar_t>(c));
            if ((HIBYTE(key) & 1) != 0)
                strike(LOBYTE(key), {VK_SHIFT});
            else
                strike(LOBYTE(key));
        }
    };
    const auto settle = [&](const std::string& what) {
        waitFor([&] {
            return textOf(program.control(Control::wyswietlacz)) == expected.window.display;
        });
        compare(what);
    };
    ASSERT_TRUE(program.toFront());
    strikeCharacters("12q");
    expected.press("12 x2");
    settle("12q");
    EXPECT_EQ(textOf(program.control(Control::wyswietlacz)), "144");
    strikeCharacters("@");
    expected.press("sqr");
    settle("@");
    EXPECT_EQ(textOf(program.control(Control::wyswietlacz)), "12");
    step("Check2");
    ASSERT_TRUE(program.toFront());
    strikeCharacters("7");
    strike(VK_INSERT, {}, true);
    expected.press("7 ZATW");
    settle("7 and Insert");
    EXPECT_EQ(textOf(program.control(Control::wyswietlacz)), "0");
    step("srednia");
    EXPECT_EQ(textOf(program.control(Control::wyswietlacz)), " 7");
}

// Keys struck for real, separated by spaces: a character as the layout makes it, ^X for Ctrl
// with a letter, Esc; each given to the recording window's front end as the window gives it.
void strikeKeys(const std::string& keys, Session& expected) {
    std::istringstream words(keys);
    for (std::string word; words >> word;) {
        KeyStroke stroke;
        if (word == "Esc") {
            strike(VK_ESCAPE);
            stroke.named = kEscape;
        } else if (word.size() == 2 && word[0] == '^') {
            strike(static_cast<WORD>(word[1]), {VK_CONTROL});
            stroke.ctrl = true;
            stroke.letter = word[1];
        } else {
            const SHORT key = VkKeyScanW(static_cast<wchar_t>(word[0]));
            if ((HIBYTE(key) & 1) != 0)
                strike(LOBYTE(key), {VK_SHIFT});
            else
                strike(LOBYTE(key));
            stroke.typed = word[0];
        }
        expected.front.key(stroke);
    }
}

std::optional<DWORD> paneSetting() {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, settingsKey().c_str(), wide(kTapePaneShownSetting).c_str(),
                     RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

int widthOf(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return rect.right - rect.left;
}

std::vector<RECT> controlRects(const Program& program) {
    std::vector<RECT> rects;
    for (const ControlLayout& c : windowLayout()) {
        RECT rect{};
        if (HWND hwnd = program.control(c.id)) {
            GetWindowRect(hwnd, &rect);
            MapWindowPoints(nullptr, program.main, reinterpret_cast<POINT*>(&rect), 2);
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

class TapePaneOfTheRealWindow : public Win32Window {
  protected:
    HWND pane() const { return GetDlgItem(program.main, kTapePaneId); }
    HWND indicator() const { return GetDlgItem(program.main, kMemoryIndicatorId); }
    LRESULT rowsListed() const { return SendMessageW(pane(), LVM_GETITEMCOUNT, 0, 0); }

    // A cell's text as the list gives it to another process: the request goes to the program's
    // memory. Column 0 is the line's sentence, the pane's columns follow.
    std::string cell(int line, int column) const {
        constexpr int kChars = 512;
        const SIZE_T bytes = sizeof(LVITEMW) + kChars * sizeof(wchar_t);
        auto* remote = static_cast<BYTE*>(VirtualAllocEx(program.process.hProcess, nullptr, bytes,
                                                         MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(LVITEMW));
        item.cchTextMax = kChars;
        WriteProcessMemory(program.process.hProcess, remote, &item, sizeof item, nullptr);
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(pane(), LVM_GETITEMTEXTW, static_cast<WPARAM>(line),
                            reinterpret_cast<LPARAM>(remote), SMTO_NORMAL, 5000, &ignored);
        std::wstring text(kChars, L'\0');
        ReadProcessMemory(program.process.hProcess, remote + sizeof(LVITEMW), text.data(),
                          kChars * sizeof(wchar_t), nullptr);
        VirtualFreeEx(program.process.hProcess, remote, 0, MEM_RELEASE);
        text.resize(std::wcslen(text.c_str()));
        return narrow(text);
    }

    // Every line as the program's pane lists it, and as the recording window's front end has it:
    // the sentence a screen reader hears, then the cells.
    std::vector<std::vector<std::string>> listed() const {
        std::vector<std::vector<std::string>> lines;
        for (int line = 0; line < rowsListed(); ++line) {
            std::vector<std::string> cells;
            for (int column = 0; column <= static_cast<int>(kTapeColumns.size()); ++column)
                cells.push_back(cell(line, column));
            lines.push_back(cells);
        }
        return lines;
    }
    std::vector<std::vector<std::string>> expectedLines() const {
        std::vector<std::vector<std::string>> lines;
        for (std::size_t line = 0; line < expected.front.tapeLines().size(); ++line) {
            std::vector<std::string> cells{expected.front.tapeLineHeard(line)};
            for (const TapeColumnLook& look : kTapeColumns)
                cells.push_back(expected.front.tapeCell(line, look.column));
            lines.push_back(cells);
        }
        return lines;
    }

    // The control of the program with the focus.
    HWND focused() const {
        GUITHREADINFO focus{};
        focus.cbSize = sizeof focus;
        GetGUIThreadInfo(GetWindowThreadProcessId(program.main, nullptr), &focus);
        return focus.hwndFocus;
    }

    // The pane's lines and the display as the recording window's, once the program has them.
    void settleLines(const std::string& after) {
        waitFor([&] {
            return textOf(program.control(Control::wyswietlacz)) == expected.window.display &&
                   listed() == expectedLines();
        });
        compare(after);
        EXPECT_EQ(listed(), expectedLines()) << after;
    }

    // The keys struck, then the window as the recording window, its rows counted alike and
    // "M" shown while the memory is not 0.
    void strikeAndCompare(const std::string& keys) {
        strikeKeys(keys, expected);
        waitFor([&] {
            return textOf(program.control(Control::wyswietlacz)) == expected.window.display &&
                   rowsListed() == static_cast<LRESULT>(expected.front.tapeLines().size());
        });
        compare(keys);
        EXPECT_EQ(rowsListed(), static_cast<LRESULT>(expected.front.tapeLines().size())) << keys;
        EXPECT_EQ(IsWindowVisible(indicator()) != FALSE, !expected.screen().memory.empty()) << keys;
    }
};

TEST_F(TapePaneOfTheRealWindow, CtrlTShowsItAndTheNextRunToo) {
    ASSERT_NE(program.main, nullptr);
    ASSERT_NE(pane(), nullptr);
    EXPECT_FALSE(IsWindowVisible(pane()));
    const int width = widthOf(program.main);
    const std::vector<RECT> rects = controlRects(program);
    ASSERT_TRUE(program.toFront());
    strike('T', {VK_CONTROL});
    EXPECT_TRUE(waitFor([&] { return IsWindowVisible(pane()) != FALSE; }));
    EXPECT_EQ(widthOf(program.main), width + kTapePaneWidth / kTwipsPerPixel) << "at 96 DPI";
    EXPECT_TRUE(sameRects(controlRects(program), rects)) << "a control moved";
    EXPECT_EQ(paneSetting(), std::optional<DWORD>(1));
    {
        Program next;
        ASSERT_NE(next.main, nullptr);
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(next.main, kTapePaneId)));
        EXPECT_EQ(widthOf(next.main), width + kTapePaneWidth / kTwipsPerPixel);
    }
    ASSERT_TRUE(program.toFront());
    strike('T', {VK_CONTROL});
    EXPECT_TRUE(waitFor([&] { return IsWindowVisible(pane()) == FALSE; }));
    EXPECT_EQ(widthOf(program.main), width);
    EXPECT_EQ(paneSetting(), std::optional<DWORD>(0));
    // And from the system menu's item.
    PostMessageW(program.main, WM_SYSCOMMAND, systemMenuId(actionOf(WindowAction::ToggleTapePane)),
                 0);
    EXPECT_TRUE(waitFor([&] { return IsWindowVisible(pane()) != FALSE; }));
    EXPECT_TRUE(sameRects(controlRects(program), rects)) << "a control moved";
    PostMessageW(program.main, WM_SYSCOMMAND, systemMenuId(actionOf(WindowAction::ToggleTapePane)),
                 0);
    EXPECT_TRUE(waitFor([&] { return IsWindowVisible(pane()) == FALSE; }));
    EXPECT_EQ(paneSetting(), std::optional<DWORD>(0));
    compare("Ctrl+T twice, the system menu's item twice");
}

struct MemoryCase {
    const char* keys;
    const char* display;
};

TEST_F(TapePaneOfTheRealWindow, MemoryKeysStruck) {
    ASSERT_NE(program.main, nullptr);
    ASSERT_TRUE(program.toFront());
    const MemoryCase cases[] = {
        {"1 2 * 3 ^P 5 * 4 ^P ^R", " 56"},
        {"^L", " 56"},
        {"Esc 1 0 0 ^M 2 5 ^Q ^R", " 75"},
        {"Esc 5 ^M Esc ^R", " 5"},
    };
    for (const MemoryCase& c : cases) {
        strikeAndCompare(c.keys);
        EXPECT_EQ(textOf(program.control(Control::wyswietlacz)), c.display) << c.keys;
    }
}

TEST_F(TapePaneOfTheRealWindow, RowsOnTheFileAndInThePane) {
    ASSERT_NE(program.main, nullptr);
    expected.window.fileAnswer = oracleTape;
    step("Check1 Command1");
    ASSERT_TRUE(program.toFront());
    strikeAndCompare("1 2 * 3 ^P");
    EXPECT_EQ(bytesOf(tape), tapeLines({" 12 *  3 =  36", "M+  36 =  36"}));
    EXPECT_EQ(rowsListed(), 4);  // 12 ×, 3 =, 36 *, 36 M+
    strikeAndCompare("Esc 7 + 1 ^T");
    ASSERT_TRUE(IsWindowVisible(pane()));

    // F6 into the pane, Home to its first row, Enter recalls it.
    strike(VK_F6);
    ASSERT_TRUE(waitFor([&] {
        GUITHREADINFO focus{};
        focus.cbSize = sizeof focus;
        return GetGUIThreadInfo(GetWindowThreadProcessId(program.main, nullptr), &focus) &&
               focus.hwndFocus == pane();
    })) << "F6 did not reach the pane";
    strike(VK_HOME, {}, true);
    strike(VK_RETURN);
    expected.front.recallTapeRow(0);
    waitFor(
        [&] { return textOf(program.control(Control::wyswietlacz)) == expected.window.display; });
    compare("Enter on the first row");
    EXPECT_EQ(textOf(program.control(Control::wyswietlacz)), " 12");

    // "Wyczyść taśmę" from the pane's menu: the pane empties, the file and display stay.
    PostMessageW(program.main, WM_COMMAND, kMenuFirstId + actionOf(Command::ClearTapeRows), 0);
    expected.front.clearTapeRows();
    EXPECT_TRUE(waitFor([&] { return rowsListed() == 0; }));
    compare("Wyczyść taśmę");
    // Ctrl+Z, struck for real, brings them back.
    strikeAndCompare("^Z");
    EXPECT_GT(rowsListed(), 0) << "nothing came back";
    // Esc in the pane takes the focus back to the keypad and clears nothing.
    strike(VK_ESCAPE);
    EXPECT_TRUE(waitFor([&] {
        GUITHREADINFO focus{};
        focus.cbSize = sizeof focus;
        return GetGUIThreadInfo(GetWindowThreadProcessId(program.main, nullptr), &focus) &&
               focus.hwndFocus != pane() && IsChild(program.main, focus.hwndFocus);
    })) << "Esc left the focus in the pane";
    compare("Esc in the pane");
    strikeAndCompare("^T");
}

// F2 in the pane, through the program's own message loop: an edit box over the row's "Opis"
// cell takes the characters typed, digits too, and Enter keeps the note, which Ctrl+C then copies
// with the row; the calculator hears none of it, and the focus is back in the list.
TEST_F(TapePaneOfTheRealWindow, NoteTypedWithRealKeys) {
    ASSERT_NE(program.main, nullptr);
    ASSERT_TRUE(program.toFront());
    strikeAndCompare("7 + 5 = ^T");
    const auto focused = [&] {
        GUITHREADINFO focus{};
        focus.cbSize = sizeof focus;
        GetGUIThreadInfo(GetWindowThreadProcessId(program.main, nullptr), &focus);
        return focus.hwndFocus;
    };
    strike(VK_F6);
    ASSERT_TRUE(waitFor([&] { return focused() == pane(); })) << "F6 did not reach the pane";
    strike(VK_HOME, {}, true);
    strike(VK_F2);
    HWND editor = nullptr;
    ASSERT_TRUE(waitFor([&] {
        editor = FindWindowExW(pane(), nullptr, L"Edit", nullptr);
        return editor != nullptr && focused() == editor;
    })) << "F2 opened no note";
    for (char c : std::string("Kawa 12")) {
        const SHORT key = VkKeyScanW(static_cast<wchar_t>(c));
        if ((HIBYTE(key) & 1) != 0)
            strike(LOBYTE(key), {VK_SHIFT});
        else
            strike(LOBYTE(key));
    }
    EXPECT_TRUE(waitFor([&] { return textOf(editor) == "Kawa 12"; })) << textOf(editor);
    strike(VK_RETURN);
    EXPECT_TRUE(waitFor([&] { return !IsWindow(editor) && focused() == pane(); }))
        << "Enter left the note open";
    compare("a note typed");
    // Under Wine on a bare X server a Ctrl+C struck right after the box went now and then copies
    // nothing, the row still selected and current: the keys are struck again.
    bool copied = false;
    for (int attempt = 0; attempt < 3 && !copied; ++attempt) {
        strike('C', {VK_CONTROL});
        copied = waitFor([&] { return clipboardUnicodeText(nullptr) == "1\t7\t+\tKawa 12\n"; }, 3s);
    }
    EXPECT_TRUE(copied) << clipboardUnicodeText(nullptr)
                        << ", rows selected: " << SendMessageW(pane(), LVM_GETSELECTEDCOUNT, 0, 0);
    strike(VK_ESCAPE);
    EXPECT_TRUE(waitFor([&] { return focused() != pane(); })) << "Esc left the focus in the pane";
    strikeAndCompare("^T");
}

// Check and correct through the program's own message loop, with real keys: Right to the
// amount, F2 opens its edit box, the amount typed and Enter correct it, and every row after it
// follows, as behind the recording window; Ctrl+Z and Ctrl+Y take it back and make it again;
// Delete deletes a keyed amount, and Insert asks for one in "Wstaw pozycję".
TEST_F(TapePaneOfTheRealWindow, AmountsCorrectedWithRealKeys) {
    ASSERT_NE(program.main, nullptr);
    ASSERT_TRUE(program.toFront());
    strikeAndCompare("9 . 9 9 + 5 + 2 = ^T");
    wchar_t separator[8] = L".";
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    const std::string point = narrow(separator);
    const auto typeText = [](const std::string& characters) {
        for (char c : characters) {
            const SHORT key = VkKeyScanW(static_cast<wchar_t>(c));
            if ((HIBYTE(key) & 1) != 0)
                strike(LOBYTE(key), {VK_SHIFT});
            else
                strike(LOBYTE(key));
        }
    };

    strike(VK_F6);
    ASSERT_TRUE(waitFor([&] { return focused() == pane(); })) << "F6 did not reach the pane";
    strike(VK_HOME, {}, true);
    strike(VK_RIGHT, {}, true);
    strike(VK_F2);
    HWND editor = nullptr;
    ASSERT_TRUE(waitFor([&] {
        editor = FindWindowExW(pane(), nullptr, L"Edit", nullptr);
        return editor != nullptr && focused() == editor;
    })) << "F2 on the amount opened no box";
    EXPECT_EQ(textOf(editor), "9" + point + "99");
    typeText("19" + point + "99");
    EXPECT_TRUE(waitFor([&] { return textOf(editor) == "19" + point + "99"; })) << textOf(editor);
    strike(VK_RETURN);
    expected.front.correctTapeLine(0, "19" + point + "99");
    EXPECT_TRUE(waitFor([&] { return !IsWindow(editor) && focused() == pane(); }))
        << "Enter left the amount open";
    settleLines("9.99 corrected to 19.99");
    EXPECT_EQ(cell(0, 2), "\u270E 19" + point + "99");
    EXPECT_EQ(cell(3, 2), "26" + point + "99");

    strikeKeys("^Z", expected);
    settleLines("Ctrl+Z");
    EXPECT_EQ(cell(0, 2), "9" + point + "99");
    strikeKeys("^Y", expected);
    settleLines("Ctrl+Y");
    EXPECT_EQ(cell(0, 2), "\u270E 19" + point + "99");

    // Delete on the second line, 5 +: the current line stayed the first through it all.
    strike(VK_DOWN, {}, true);
    strike(VK_DELETE, {}, true);
    expected.front.deleteTapeLine(1);
    settleLines("5 deleted");
    EXPECT_EQ(textOf(program.control(Control::wyswietlacz)), " 21" + point + "99");

    // Insert before the line that is now second, 2 =: 3 keyed with +.
    strike(VK_INSERT, {}, true);
    HWND shown = nullptr;
    ASSERT_TRUE(waitFor([&] { return (shown = program.dialog()) != nullptr; })) << "no box";
    EXPECT_EQ(textOf(shown), "Wstaw pozycję");
    HWND edit = GetDlgItem(shown, kInsertedAmountId);
    ASSERT_TRUE(waitFor([&] { return focused() == edit; })) << "the amount's edit has no focus";
    typeText("3");
    EXPECT_TRUE(waitFor([&] { return textOf(edit) == "3"; }));
    strike(VK_RETURN);
    ASSERT_TRUE(waitFor([&] { return !IsWindow(shown) || !IsWindowVisible(shown); }));
    expected.front.insertTapeLine(1, "3");
    settleLines("3 inserted");
    EXPECT_EQ(textOf(program.control(Control::wyswietlacz)), " 24" + point + "99");
    EXPECT_TRUE(waitFor([&] { return focused() == pane(); })) << "the focus not back in the pane";
    strike(VK_ESCAPE);
    EXPECT_TRUE(waitFor([&] { return focused() != pane(); })) << "Esc left the focus in the pane";
    strikeAndCompare("^T");
}

// A tape file with the date and the time of each row left out (a CSV's second and third fields,
// as the program takes them from the system's clock, the recording window from its own), the
// rest as it is.
std::string withoutTimes(const std::string& bytes) {
    if (bytes.find(';') == std::string::npos)
        return bytes;
    std::istringstream lines(bytes);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t date = line.find(';');
        const std::size_t time = date == std::string::npos ? date : line.find(';', date + 1);
        const std::size_t rest = time == std::string::npos ? time : line.find(';', time + 1);
        kept += (rest == std::string::npos ? line
                                           : line.substr(0, date + 1) + ";" + line.substr(rest)) +
                "\n";
    }
    return kept;
}

// "Zapisz taśmę jako…" (Ctrl+Shift+S): the system's save dialog, a name typed in it, and the
// file in the format the name asks for; a name without an extension gets the CSV's.
TEST_F(TapePaneOfTheRealWindow, SaveTapeAsThroughTheSystemsDialog) {
    ASSERT_NE(program.main, nullptr);
    ASSERT_TRUE(program.toFront());
    strikeAndCompare("2 . 5 * 3 = ^L");
    const std::vector<NumberedRow> rows = allRows(expected.front.tapeRows());
    const Formats formats = screenFormats(expected.front.screen());
    const std::pair<std::string, std::string> cases[] = {
        {dir.file("zapis.csv"), tapeCsv(rows, formats)},
        {dir.file("zapis.txt"), tapeText(rows, formats)},
        {dir.file("bez"), tapeCsv(rows, formats)},
    };
    for (const auto& [name, bytes] : cases) {
        ASSERT_TRUE(program.toFront());
        strike('S', {VK_CONTROL, VK_SHIFT});
        HWND shown = nullptr;
        ASSERT_TRUE(waitFor([&] { return (shown = program.dialog()) != nullptr; }))
            << "no save dialog";
        EXPECT_EQ(textOf(shown), "Zapisz taśmę jako");
        // The name proposed: dated today, the tape's name for a spreadsheet.
        SYSTEMTIME today{};
        GetLocalTime(&today);
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", today.wYear, today.wMonth, today.wDay);
        HWND field = fileNameField(shown);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(textOf(field), std::string("taśma-") + date + ".csv");
        typeFileName(shown, name);
        ASSERT_TRUE(waitFor([&] { return !IsWindow(shown) || !IsWindowVisible(shown); }));
        const std::string written = name.ends_with("bez") ? name + ".csv" : name;
        EXPECT_TRUE(waitFor([&] { return withoutTimes(bytesOf(written)) == withoutTimes(bytes); }))
            << written << ":\n"
            << bytesOf(written);
    }
    compare("the tape saved");
}

}  // namespace
}  // namespace rachomat::test
