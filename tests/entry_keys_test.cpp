/*
 * Drives a Session (the front end and the engine behind a recorded window) with key sequences and
 * checks what the window ends up with: the display, the four panels, beeps, message boxes, and the
 * entry's startsNew and newNumber flags. Table-driven suites cover the mend cases, keypad typing
 * and Backspace. Single tests cover the point on an empty entry, the two CE presses, the
 * fifteen-digit limit and its beeps, and a pasted exponent number. Others cover the sign key on an
 * out-of-range number, Delete, the state at startup, and the consistency of the control tables.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "core/formats.h"
#include "engine/inspection.h"
#include "entry/entry.h"
#include "tests/desk_cases.h"
#include "tests/session.h"

namespace rachomat::test {
namespace {

// One keypad row: the keys pressed on a fresh session, the display, panels 1 to 3 (memory, result,
// operation) and the startsNew flag expected afterwards; panel 4 is checked as "Normalny" for
// every row.
struct KeysCase {
    const char* name;
    const char* keys;
    const char* display;
    const char* memory;
    const char* result;
    const char* operation;
    bool startsNew;  // the next digit starts a new number
};

// The mends' table through the front end and the engine, as a window drives them.
class Mends : public testing::TestWithParam<MendCase> {};

// CE is pressed first, so every mend case starts from a cleared entry before its steps run.
TEST_P(Mends, DisplayAndMemory) {
    const MendCase& c = GetParam();
    Session s;
    s.press("CE");
    for (const std::string& step : c.steps) {
        // "decimals " steps must be accepted by choose, or the case stops here, since the
        // remaining steps would assume the chosen setting.
        if (step.starts_with("decimals ")) {
            ASSERT_TRUE(s.choose(step)) << step;
        } else if (step.starts_with("paste ")) {
            // substr(6) drops the six characters of "paste " and pastes only the rest.
            EXPECT_TRUE(s.paste(step.substr(6))) << step;
        } else {
            s.press(step);
        }
    }
    EXPECT_EQ(s.window.display, c.display);
    // A null memory means the case does not check the memory panel.
    if (c.memory != nullptr) {
        EXPECT_EQ(s.window.shown.memory, c.memory);
    }
    // No case may raise a message box, so any refusal along the steps has to be silent.
    EXPECT_TRUE(s.window.boxes.empty());
}

// gtest takes each case's name as the test name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(AtTheDesk, Mends, testing::ValuesIn(mendCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class EntryKeys : public testing::TestWithParam<KeysCase> {};

TEST_P(EntryKeys, DisplayPanelsAndNewNumberFlag) {
    const KeysCase& c = GetParam();
    Session s;
    s.press(c.keys);
    EXPECT_EQ(s.window.display, c.display);
    EXPECT_EQ(s.panel(1), c.memory);
    EXPECT_EQ(s.panel(2), c.result);
    EXPECT_EQ(s.panel(3), c.operation);
    EXPECT_EQ(s.panel(4), "Normalny");
    // startsNew is true at start, after CE, after a computed result and after a bare sign press on
    // zero; any typed digit or point makes it false.
    EXPECT_EQ(entryOf(s.engine()).startsNew(), c.startsNew);
    EXPECT_TRUE(s.window.boxes.empty());
}

// Short aliases keep each KeysCase row on one line.
constexpr bool T = true;
constexpr bool F = false;

// Worked limits: "12345678901234567890" keeps its first 15 digits. In "0.0001234567890123456" the
// zeros before the first nonzero digit do not count, so 15 digits follow them and the final 6 is
// dropped. In "100000000000000 0" the zeros inside the number do count, so the sixteenth digit is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Keypad, EntryKeys,
    testing::Values(
        KeysCase{"StartShowsZero", "", "0", "", "", "", T},
        KeysCase{"DigitsReplaceZeroThenAppend", "7 2", "72", "", "", "", F},
        KeysCase{"ZeroOnZeroStaysZero", "0", "0", "", "", "", F},
        KeysCase{"ZerosOnZero", "0 0 0", "0", "", "", "", F},
        KeysCase{"OneKeepsBlank", "1", " 1", "", "", "", F},
        KeysCase{"OneThenTwo", "1 2", " 12", "", "", "", F},
        KeysCase{"OneInsideNumber", "2 1", "21", "", "", "", F},
        KeysCase{"PointStartsNumber", ". 5", "0.5", "", "", "", F},
        KeysCase{"ZeroPointFive", "0 . 5", "0.5", "", "", "", F},
        KeysCase{"PointOnZero", ".", "0.", "", "", "", F},
        KeysCase{"PointOnTypedZero", "0 .", "0.", "", "", "", F},
        KeysCase{"PointAfterOperatorStartsNumber", "2 + .", "0.", "2", "", "dodawanie", F},
        KeysCase{"SecondPointIgnored", "3 . 5 .", "3.5", "", "", "", F},
        KeysCase{"PointThenDigitsThenPoint", "3 . . 5", "3.5", "", "", "", F},
        KeysCase{"SignOfFive", "5 +/-", "-5", "", "", "", F},
        KeysCase{"SignTwice", "5 +/- +/-", " 5", "", "", "", F},
        KeysCase{"SignOfZero", "+/-", " 0", "", "", "", T},
        KeysCase{"DigitAfterSignAppends", "5 +/- +/- 3", " 53", "", "", "", F},
        KeysCase{"SignOfFraction", "0 . 2 5 +/-", "-0.25", "", "", "", F},
        KeysCase{"SignOfOneTypedWithBlank", "1 +/-", "-1", "", "", "", F},
        // Typed with a point, the number keeps its text: only its sign position changes.
        KeysCase{"SignOfTypedPoint", "1 . +/-", "-1.", "", "", "", F},
        KeysCase{"SignOfTypedPointTwice", "3 . +/- +/-", " 3.", "", "", "", F},
        KeysCase{"SignKeepsTrailingZeros", "2 . 0 0 +/-", "-2.00", "", "", "", F},
        KeysCase{"SignOfZeroPoint", "0 . +/-", "-0.", "", "", "", F},
        KeysCase{"SignOfPointAfterOperator", "2 + . +/- 5", "-0.5", "2", "", "dodawanie", F},
        // A computed number is written anew, with a zero before a bare point.
        KeysCase{"SignOfResultBelowOne", "1 / 4 = +/-", "-0.25", "1", "0.25", "dzielenie", T},
        KeysCase{"SignOfResultWithPoint", "5 / 2 = +/- +/-", " 2.5", "5", "2.5", "dzielenie", T},
        KeysCase{"CeShowsZeroForTheEntry", "4 2 CE", "0", "", "", "", T},
        KeysCase{"CeTwiceShowsSignedZero", "4 2 CE CE", " 0", "", "", "", T},
        KeysCase{"DigitAfterCeReplaces", "4 2 CE 7", "7", "", "", "", F},
        KeysCase{"PointAfterCe", "CE .", "0.", "", "", "", F},
        KeysCase{"PointAfterCeThenDigit", "CE . 5", "0.5", "", "", "", F},
        KeysCase{"DigitReplacesSignedZero", "0 +/- 7", "7", "", "", "", F},
        KeysCase{"LongNumber", "12345678901234567890", " 123456789012345", "", "", "", F},
        KeysCase{"NegativeLongNumber", "123456789012345 +/- 6", "-123456789012345", "", "", "", F},
        KeysCase{"ZeroAfterFifteenDigits", "123456789012345 0", " 123456789012345", "", "", "", F},
        KeysCase{"FifteenDigitsAfterPoint", "0.123456789012345 6", "0.123456789012345", "", "", "",
                 F},
        KeysCase{"LeadingZerosDoNotCount", "0.0001234567890123456", "0.000123456789012345", "", "",
                 "", F},
        KeysCase{"ZerosInsideCount", "100000000000000 0", " 100000000000000", "", "", "", F},
        KeysCase{"NewNumberAfterOperator", "999999999999999 + 5", "5", "999999999999999", "",
                 "dodawanie", F}),
    [](const auto& info) { return std::string(info.param.name); });

// The keys never leave the display empty; the entry itself appends the point to whatever text
// it holds, an empty one included.
TEST(EntryKeys, PointOnEmptyText) {
    // The separator is "."; the entry is tested on its own, without a session or window.
    const Formats formats(".");
    Entry entry(formats);
    // Pasting "" leaves the entry with empty text, a state the keys themselves never produce.
    entry.paste("");
    entry.point();
    EXPECT_EQ(entry.text(), ".");
}

TEST(EntryKeys, CeClearsNumbersAndPanelsButNotModePanel) {
    Session s;
    // After "=" the 2 starts a new number, so 2 * 3 makes a total of 6, and the final 7 is still
    // being typed when CE comes.
    s.press("1 + 2 = 2 * 3 * 7");
    ASSERT_EQ(s.window.panels, (std::array<std::string, 4>{"6", "3", "mnozenie", "Normalny"}));
    ASSERT_EQ(chainOf(s.engine()).state().total, 6);
    // The first CE takes the 7 being typed; the second everything.
    s.press("CE");
    EXPECT_EQ(s.window.display, "0");
    // The first CE leaves the pending multiplication in place; only the typed 7 is gone.
    EXPECT_EQ(chainOf(s.engine()).state().pending, kMultiplication);
    // The second CE resets the total, the first operand and the pending operation, and blanks
    // every panel except the mode panel.
    s.press("CE");
    const Chain::State& chain = chainOf(s.engine()).state();
    EXPECT_EQ(chain.total, 0);
    EXPECT_EQ(chain.firstOperand, 0);
    EXPECT_EQ(chain.pending, kNone);
    EXPECT_EQ(s.window.panels, (std::array<std::string, 4>{"", "", "", "Normalny"}));
}

// The keys type as many significant digits as the display shows, 15: every digit after them is
// refused with a beep and changes nothing.
TEST(EntryKeys, TypedDigitsStopAtFifteen) {
    Session s;
    // The 5000 nines arrive as one key string; the first 15 are typed and each of the remaining
    // 4985 must beep exactly once.
    s.press(std::string(5000, '9'));
    EXPECT_EQ(s.window.display, std::string(15, '9'));
    EXPECT_EQ(s.window.beeps, 5000 - 15);
    EXPECT_TRUE(s.window.boxes.empty());
}

// Each refused digit beeps once; a number started anew (after CE, Delete or an operator) or a
// pasted one counts its own digits.
TEST(EntryKeys, RefusedDigitsBeep) {
    // Each row gives keys, an optional paste made before them, the display expected and how many
    // beeps the keys cause.
    const struct {
        const char* keys;
        const char* pasted;  // put on the display before the keys, when not null
        const char* display;
        int beeps;
    } rows[] = {
        {"1234567890123456", nullptr, " 123456789012345", 1},
        {"123456789012345 . 6 7", nullptr, " 123456789012345.", 2},
        {"0.000123456789012345", nullptr, "0.000123456789012345", 0},
        {"999999999999999 9 CE 5", nullptr, "5", 1},
        {"999999999999999 9 Del 5", nullptr, "5", 1},
        {"999999999999999 * 5", nullptr, "5", 0},
        {"7", "123456789012345", " 123456789012345", 1},
        {"7", "12345678901234", " 123456789012347", 0},
    };
    // A fresh Session per row keeps the beep counts from adding up across rows.
    for (const auto& row : rows) {
        Session s;
        if (row.pasted != nullptr) {
            ASSERT_TRUE(s.paste(row.pasted)) << row.pasted;
        }
        // In the second row the point is still taken after 15 digits, and only the 6 and 7 beep,
        // giving 2. In the last row the pasted 14 digits leave room for the 7, making 15 with no
        // beep.
        s.press(row.keys);
        EXPECT_EQ(s.window.display, row.display) << row.keys;
        EXPECT_EQ(s.window.beeps, row.beeps) << row.keys;
        EXPECT_TRUE(s.window.boxes.empty()) << row.keys;
    }
}

// A pasted number in exponent form is not typed on: 1E308, then 0, starts a new number.
TEST(EntryKeys, DigitAfterPastedExponentStartsANewNumber) {
    Session s;
    // A pending "5 +" shows that the 0 typed later replaces the pasted 1E+308 as the second
    // operand: 5 + 0 shows " 5".
    s.press("5 +");
    ASSERT_TRUE(s.paste("1E308"));
    EXPECT_EQ(s.window.display, " 1E+308");
    s.press("0");
    EXPECT_EQ(s.window.display, "0");
    s.press("=");
    EXPECT_EQ(s.window.display, " 5");
}

// A number on the display beyond the calculator's range (put there through the engine, as no
// key or paste can): the sign key would have to show it, so it explains instead and leaves
// everything as it was.
TEST(EntryKeys, SignOfNumberOutOfRangeShowsBoxAndChangesNothing) {
    Session s;
    s.press("5 +");
    // Running the engine directly puts a number no key or paste could enter into the entry, beyond
    // the calculator's range.
    s.engine().run(Command::Paste, " 1E3080");
    // start is called so the window shows the engine's new text, which the next assertion checks.
    s.front.start();
    const std::string digits = " 1E3080";
    ASSERT_EQ(s.window.display, digits);
    // The whole entry state is snapshotted so that text, startsNew and newNumber can each be
    // compared after the sign key.
    const Entry::State before = entryOf(s.engine()).state();
    s.press("+/-");
    EXPECT_EQ(s.window.display, digits);
    EXPECT_EQ(s.panel(1), "5");
    EXPECT_EQ(s.panel(3), "dodawanie");
    EXPECT_EQ(entryOf(s.engine()).text(), before.text);
    EXPECT_EQ(entryOf(s.engine()).startsNew(), before.startsNew);
    EXPECT_EQ(entryOf(s.engine()).hasNewNumber(), before.newNumber);
    // Exactly one box: a critical OK box titled "Rachomat" whose text contains "poza zakresem".
    ASSERT_EQ(s.window.boxes.size(), 1u);
    const RecordedBox& box = s.window.boxes[0];
    EXPECT_NE(box.text.find("poza zakresem"), std::string::npos);
    EXPECT_EQ(box.title, "Rachomat");
    EXPECT_EQ(box.buttons, Buttons::Ok);
    EXPECT_EQ(box.icon, Icon::Critical);
}

// Backspace: keys typed first, then the number of Backspaces, then the display and the flag.
struct BackspaceCase {
    const char* name;
    const char* keys;
    int backspaces;
    const char* display;
    // The flag expected after the Backspaces, as read from the entry.
    bool startsNew;
};

class Backspace : public testing::TestWithParam<BackspaceCase> {};

TEST_P(Backspace, TakesBackTypedCharactersAndNothingElse) {
    const BackspaceCase& c = GetParam();
    Session s;
    s.press(c.keys);
    // The chain state and panels are captured after typing, because Backspace must never change
    // either.
    const Chain::State before = chainOf(s.engine()).state();
    const auto panels = s.window.panels;
    // Backspace goes straight to the front end, not through press; extra presses beyond the typed
    // characters are harmless, so "2 5" with four Backspaces ends at "0".
    for (int i = 0; i < c.backspaces; ++i) s.front.backspace();
    EXPECT_EQ(s.window.display, c.display);
    EXPECT_EQ(entryOf(s.engine()).startsNew(), c.startsNew);
    EXPECT_EQ(chainOf(s.engine()).state().total, before.total);
    EXPECT_EQ(chainOf(s.engine()).state().firstOperand, before.firstOperand);
    EXPECT_EQ(chainOf(s.engine()).state().pending, before.pending);
    EXPECT_EQ(s.window.panels, panels);
    EXPECT_TRUE(s.window.boxes.empty());
}

// Worked rows: "0 . 5" gives "0." after one Backspace and "0" after two. After "4 2 +" Backspace
// does nothing, since 42 is no longer being typed. After "4 2 + 7 3" Backspace only takes the 3.
INSTANTIATE_TEST_SUITE_P(Keypad, Backspace,
                         testing::Values(BackspaceCase{"LastDigit", "1 2 3", 1, " 12", F},
                                         BackspaceCase{"OnlyDigitLeavesZero", "5", 1, "0", T},
                                         BackspaceCase{"BlankBeforeOneIsNoDigit", "1", 1, "0", T},
                                         BackspaceCase{"PointGoesAlone", "0 . 5", 1, "0.", F},
                                         BackspaceCase{"PointThenZero", "0 . 5", 2, "0", F},
                                         BackspaceCase{"SignWithoutDigits", "5 +/-", 1, "0", T},
                                         BackspaceCase{"MoreThanTyped", "2 5", 4, "0", T},
                                         BackspaceCase{"NothingAfterOperator", "4 2 +", 1, "42", T},
                                         BackspaceCase{"NothingAfterCe", "4 2 CE CE", 1, " 0", T},
                                         BackspaceCase{"NothingAtStart", "", 1, "0", T},
                                         BackspaceCase{"AfterOperatorOnlyNewNumber", "4 2 + 7 3", 1,
                                                       "7", F}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Backspace, NothingAfterEqualsAndTheNextDigitStartsANumber) {
    Session s;
    // Backspace leaves the computed result of 25 * 4 on the display untouched.
    s.press("2 5 * 4 =");
    const std::string result = s.window.display;
    s.front.backspace();
    EXPECT_EQ(s.window.display, result);
    // press returns the session, so the Backspace chains on; "2 5", Backspace, "6" must give "26",
    // which shows the digits after "=" began a number that Backspace can edit.
    s.press("2 5").front.backspace();
    s.press("6");
    EXPECT_EQ(s.window.display, "26");
    EXPECT_FALSE(entryOf(s.engine()).startsNew());
}

// Backspace edits the typed text; the number behind it follows the text.
TEST(Backspace, TheNumberFollowsTheText) {
    Session s;
    // Backspace takes the 5, leaving " 12." with the value 12. Two more take the point and the 2,
    // leaving " 1", so "=" gives 2 + 1, shown as " 3".
    s.press("2 + 1 2 . 5");
    s.front.backspace();
    EXPECT_EQ(s.window.display, " 12.");
    EXPECT_EQ(entryOf(s.engine()).value(), 12);
    s.front.backspace();
    s.front.backspace();
    EXPECT_EQ(s.window.display, " 1");
    s.press("=");
    EXPECT_EQ(s.window.display, " 3");
}

// Delete: only the number being entered goes, whatever came before; the display shows "0" and
// the next digit starts a new number.
TEST(Delete, ClearsOnlyTheEntry) {
    // The key sequences reach many states: the start, typing, a pending operator, a result, after
    // CE, a function result, a signed fraction, statistics mode with data, and a division by zero
    // that has already shown a box.
    for (const char* keys : {"", "4 2", "4 2 +", "4 2 + 7", "2 + 3 =", "2 + 3 + 4", "4 2 CE",
                             "9 sqr", "1 . 5 +/-", "Check2 5 ZATW 7 ZATW srednia", "6 / 0 ="}) {
        Session s;
        s.press(keys);
        const Chain::State before = chainOf(s.engine()).state();
        const auto panels = s.window.panels;
        // The statistics data list and the box count are captured too; Delete must leave both as
        // they were.
        const auto values = statisticsOf(s.engine()).values();
        const std::size_t boxes = s.window.boxes.size();
        s.front.clearEntry();
        EXPECT_EQ(s.window.display, "0") << keys;
        EXPECT_EQ(entryOf(s.engine()).value(), 0) << keys;
        EXPECT_TRUE(entryOf(s.engine()).startsNew()) << keys;
        EXPECT_EQ(chainOf(s.engine()).state().total, before.total) << keys;
        EXPECT_EQ(chainOf(s.engine()).state().firstOperand, before.firstOperand) << keys;
        EXPECT_EQ(chainOf(s.engine()).state().pending, before.pending) << keys;
        EXPECT_EQ(s.window.panels, panels) << keys;
        EXPECT_EQ(statisticsOf(s.engine()).values(), values) << keys;
        EXPECT_EQ(s.window.boxes.size(), boxes) << keys;
        // The 8 replaces the "0" instead of appending to it, which confirms the startsNew flag
        // Delete set.
        s.press("8");
        EXPECT_EQ(s.window.display, "8") << keys;
    }
}

TEST(Startup, LoadSetsCaptionModePanelAndDisablesBrowse) {
    Session s;
    // At load, the caption names normal mode, the display shows "0" and only the mode panel is
    // filled.
    EXPECT_EQ(s.window.caption, "Rachomat Tryb Normalny");
    EXPECT_EQ(s.window.display, "0");
    EXPECT_EQ(s.window.panels, (std::array<std::string, 4>{"", "", "", "Normalny"}));
    // Exactly these seven controls are disabled at load, compared as an ordered list.
    EXPECT_EQ(s.window.disabledNames(),
              (std::vector<std::string>{"Command1", "Frame1", "mediana", "odchylenie", "srednia",
                                        "wariancja", "zatwierdz"}));
    EXPECT_TRUE(entryOf(s.engine()).startsNew());
}

TEST(Startup, AboutBox) {
    Session s;
    // Command2 opens the about box; the display must remain "0" afterwards.
    s.press("Command2");
    ASSERT_EQ(s.window.boxes.size(), 1u);
    const RecordedBox& box = s.window.boxes[0];
    EXPECT_EQ(box.title, "o programie");
    // rfind with position 0 only matches at the start, so the text must begin with "Rachomat ".
    EXPECT_EQ(box.text.rfind("Rachomat ", 0), 0u);
    EXPECT_NE(box.text.find("Kalkulator"), std::string::npos);
    EXPECT_EQ(box.buttons, Buttons::Ok);
    EXPECT_EQ(box.icon, Icon::Information);
    EXPECT_EQ(s.window.display, "0");
}

TEST(Startup, DisabledControlsCannotBeClicked) {
    Session s;
    // Clicks on disabled controls return false and change nothing; the enabled przycisk7 returns
    // true and types 7.
    EXPECT_FALSE(s.front.click(Control::srednia));
    EXPECT_FALSE(s.front.click(Control::zatwierdz));
    EXPECT_FALSE(s.front.click(Control::Command1));
    EXPECT_EQ(s.window.display, "0");
    EXPECT_TRUE(s.front.click(Control::przycisk7));
    EXPECT_EQ(s.window.display, "7");
}

TEST(Layout, TablesAreInControlOrderWithUniqueNames) {
    std::set<std::string> names;
    // For each index, the control's integer value, its position in allControls and its
    // windowLayout id must all agree. Its name must be new to the set and must map back to it
    // through controlByName.
    for (int i = 0; i < kControlCount; ++i) {
        const Control c = allControls()[static_cast<std::size_t>(i)];
        const std::string name = controlName(c);
        EXPECT_EQ(static_cast<int>(c), i) << name;
        EXPECT_EQ(static_cast<int>(windowLayout()[static_cast<std::size_t>(i)].id), i) << name;
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(controlByName(name), c);
    }
    // A name that matches no control gives an empty optional, not a control.
    EXPECT_FALSE(controlByName("przycisk10").has_value());
}

}  // namespace
}  // namespace rachomat::test
