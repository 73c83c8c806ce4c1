#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/session.h"

namespace rachomat::test {
namespace {

struct KeysCase {
    const char* name;
    const char* keys;
    const char* display;
    const char* memory;
    const char* result;
    const char* operation;
    std::int16_t nowaliczba;
};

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
    EXPECT_EQ(s.form.state().nowaliczba, c.nowaliczba);
    EXPECT_TRUE(s.window.boxes.empty());
}

constexpr std::int16_t T = kTrue;
constexpr std::int16_t F = kFalse;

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
        KeysCase{"SignOfFraction", "0 . 2 5 +/-", "-.25", "", "", "", F},
        KeysCase{"SignOfOneTypedWithBlank", "1 +/-", "-1", "", "", "", F},
        KeysCase{"CeShowsSignedZero", "4 2 CE", " 0", "", "", "", T},
        KeysCase{"DigitAfterCeReplaces", "4 2 CE 7", "7", "", "", "", F},
        KeysCase{"PointAfterCe", "CE .", "0.", "", "", "", F},
        KeysCase{"PointAfterCeThenDigit", "CE . 5", "0.5", "", "", "", F},
        KeysCase{"SignedZeroIsNotTextZero", "0 +/- 7", " 07", "", "", "", F},
        KeysCase{"LongNumber", "12345678901234567890", " 12345678901234567890", "", "", "", F}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EntryKeys, PointOnEmptyDisplay) {
    Session s;
    s.press("5");
    s.window.display = "";
    s.press(".");
    EXPECT_EQ(s.window.display, ".");
}

TEST(EntryKeys, CeClearsNumbersAndPanelsButNotModePanel) {
    Session s;
    s.window.panels = {"1", "2", "dodawanie", "Normalny"};
    s.press("7 CE");
    EXPECT_EQ(s.form.state().wynik, 0);
    EXPECT_EQ(s.form.state().pamiec, 0);
    EXPECT_EQ(s.form.state().dzialanie, kNone);
    EXPECT_EQ(s.window.panels, (std::array<std::string, 4>{"", "", "", "Normalny"}));
}

TEST(EntryKeys, TheNumberOfDigitsIsNotLimited) {
    Session s;
    const std::string digits(5000, '9');
    s.press(digits);
    EXPECT_EQ(s.window.display, digits);
}

// A typed number beyond the range of a real: the sign key would have to show it, so it
// explains instead and leaves everything as it was.
TEST(EntryKeys, SignOfNumberOutOfRangeShowsBoxAndChangesNothing) {
    Session s;
    const std::string digits(400, '9');
    s.press(digits);
    s.window.panels[0] = "memory";
    const State before = s.form.state();
    s.press("+/-");
    EXPECT_EQ(s.window.display, digits);
    EXPECT_EQ(s.window.panels[0], "memory");
    EXPECT_EQ(s.form.state().nowaliczba, before.nowaliczba);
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
    std::int16_t nowaliczba;
};

class Backspace : public testing::TestWithParam<BackspaceCase> {};

TEST_P(Backspace, TakesBackTypedCharactersAndNothingElse) {
    const BackspaceCase& c = GetParam();
    Session s;
    s.press(c.keys);
    const State before = s.form.state();
    const auto panels = s.window.panels;
    for (int i = 0; i < c.backspaces; ++i) s.form.backspace();
    EXPECT_EQ(s.window.display, c.display);
    EXPECT_EQ(s.form.state().nowaliczba, c.nowaliczba);
    EXPECT_EQ(s.form.state().wynik, before.wynik);
    EXPECT_EQ(s.form.state().pamiec, before.pamiec);
    EXPECT_EQ(s.form.state().dzialanie, before.dzialanie);
    EXPECT_EQ(s.window.panels, panels);
    EXPECT_TRUE(s.window.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Keypad, Backspace,
                         testing::Values(BackspaceCase{"LastDigit", "1 2 3", 1, " 12", F},
                                         BackspaceCase{"OnlyDigitLeavesZero", "5", 1, "0", T},
                                         BackspaceCase{"BlankBeforeOneIsNoDigit", "1", 1, "0", T},
                                         BackspaceCase{"PointGoesAlone", "0 . 5", 1, "0.", F},
                                         BackspaceCase{"PointThenZero", "0 . 5", 2, "0", F},
                                         BackspaceCase{"SignWithoutDigits", "5 +/-", 1, "0", T},
                                         BackspaceCase{"MoreThanTyped", "2 5", 4, "0", T},
                                         BackspaceCase{"NothingAfterOperator", "4 2 +", 1, "42", T},
                                         BackspaceCase{"NothingAfterCe", "4 2 CE", 1, " 0", T},
                                         BackspaceCase{"NothingAtStart", "", 1, "0", T},
                                         BackspaceCase{"AfterOperatorOnlyNewNumber", "4 2 + 7 3", 1,
                                                       "7", F}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Backspace, NothingAfterEqualsAndTheNextDigitStartsANumber) {
    Session s;
    s.press("2 5 * 4 =");
    const std::string result = s.window.display;
    s.form.backspace();
    EXPECT_EQ(s.window.display, result);
    s.press("2 5").form.backspace();
    s.press("6");
    EXPECT_EQ(s.window.display, "26");
    EXPECT_EQ(s.form.state().nowaliczba, kFalse);
}

// Paste: the clipboard text and what the display then shows (nullptr: refused, nothing changes).
struct PasteCase {
    const char* name;
    const char* text;
    const char* display;
};

class Paste : public testing::TestWithParam<PasteCase> {};

TEST_P(Paste, ANumberStandsAsTypedAnythingElseChangesNothing) {
    const PasteCase& c = GetParam();
    Session s;
    s.press("7 +");
    const State before = s.form.state();
    const auto panels = s.window.panels;
    EXPECT_EQ(s.form.paste(c.text), c.display != nullptr);
    EXPECT_EQ(s.window.display, c.display != nullptr ? c.display : "7");
    EXPECT_EQ(s.form.state().nowaliczba, c.display != nullptr ? kFalse : kTrue);
    // Typed: the next operator key finishes the pending addition with it.
    EXPECT_EQ(s.form.state().numberEntered, c.display != nullptr ? kTrue : kFalse);
    EXPECT_EQ(s.form.state().pamiec, before.pamiec);
    EXPECT_EQ(s.form.state().dzialanie, before.dzialanie);
    EXPECT_EQ(s.window.panels, panels);
    EXPECT_TRUE(s.window.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Keypad, Paste,
    testing::Values(
        PasteCase{"CommaBecomesPoint", "1234,56", " 1234.56"},
        PasteCase{"NegativeWithExponent", "-2.5E3", "-2.5E3"},
        PasteCase{"SmallExponentSigned", "3e-2", "3e-2"},
        PasteCase{"TrimmedBlanksAndNewline", "  42\n", "42"},
        PasteCase{"OneKeepsItsBlank", "15", " 15"}, PasteCase{"CommaInside", "20,5", "20.5"},
        PasteCase{"PointFirst", ".5", ".5"}, PasteCase{"PointLast", "8.", "8."},
        PasteCase{"Letters", "abc", nullptr}, PasteCase{"Empty", "", nullptr},
        PasteCase{"BlanksOnly", "  ", nullptr}, PasteCase{"TwoPoints", "1.2,3", nullptr},
        PasteCase{"PlusSign", "+5", nullptr}, PasteCase{"DoubleMinus", "--5", nullptr},
        PasteCase{"MinusAlone", "-", nullptr}, PasteCase{"PointAlone", ".", nullptr},
        PasteCase{"ExponentWithoutDigits", "1e", nullptr},
        PasteCase{"ExponentAlone", "e5", nullptr}, PasteCase{"BlankInside", "1 000", nullptr},
        PasteCase{"TrailingText", "12 zł", nullptr}, PasteCase{"BeyondRange", "1e999", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The number of digits is not limited, on the clipboard either.
TEST(Paste, VeryLongTexts) {
    Session s;
    const std::string digits = "0," + std::string(200000, '7');
    EXPECT_TRUE(s.form.paste(digits));
    EXPECT_EQ(s.window.display, "0." + digits.substr(2));
    EXPECT_FALSE(s.form.paste(std::string(400, '9')));  // beyond range
    EXPECT_FALSE(s.form.paste(digits + "x"));
    EXPECT_FALSE(s.form.paste(std::string(200000, '.')));
    EXPECT_EQ(s.window.display, "0." + digits.substr(2));
}

TEST(Paste, ThePastedNumberIsComputedWithAndTypedOn) {
    Session s;
    s.press("2 +");
    ASSERT_TRUE(s.form.paste("1,5"));
    s.press("=");
    EXPECT_EQ(s.form.state().wynik, 3.5);
    ASSERT_TRUE(s.form.paste("12"));
    s.press("3");
    EXPECT_EQ(s.window.display, " 123");
    s.form.backspace();
    EXPECT_EQ(s.window.display, " 12");
    // An operator key after a pasted number finishes the pending operation, as after a typed one.
    s.press("CE 2 +");
    ASSERT_TRUE(s.form.paste("3"));
    s.press("+");
    EXPECT_EQ(s.window.display, " 5");
}

TEST(Startup, LoadSetsCaptionModePanelAndDisablesBrowse) {
    Session s;
    EXPECT_EQ(s.window.caption, "Rachomat Tryb Normalny");
    EXPECT_EQ(s.window.display, "0");
    EXPECT_EQ(s.window.panels, (std::array<std::string, 4>{"", "", "", "Normalny"}));
    EXPECT_EQ(s.window.disabledNames(),
              (std::vector<std::string>{"Command1", "Frame1", "mediana", "odchylenie", "srednia",
                                        "wariancja", "zatwierdz"}));
    EXPECT_EQ(s.form.state().nowaliczba, kTrue);
}

TEST(Startup, AboutBox) {
    Session s;
    s.press("Command2");
    ASSERT_EQ(s.window.boxes.size(), 1u);
    const RecordedBox& box = s.window.boxes[0];
    EXPECT_EQ(box.title, "o programie");
    EXPECT_EQ(box.text.rfind("Rachomat ", 0), 0u);
    EXPECT_NE(box.text.find("Kalkulator"), std::string::npos);
    EXPECT_EQ(box.buttons, Buttons::Ok);
    EXPECT_EQ(box.icon, Icon::Information);
    EXPECT_EQ(s.window.display, "0");
}

TEST(Startup, DisabledControlsCannotBeClicked) {
    Session s;
    EXPECT_FALSE(s.window.press(s.form, Control::srednia));
    EXPECT_FALSE(s.window.press(s.form, Control::zatwierdz));
    EXPECT_FALSE(s.window.press(s.form, Control::Command1));
    EXPECT_TRUE(s.window.press(s.form, Control::przycisk7));
}

TEST(Layout, TablesAreInControlOrderWithUniqueNames) {
    std::set<std::string> names;
    for (int i = 0; i < kControlCount; ++i) {
        const ControlInfo& c = controls()[static_cast<std::size_t>(i)];
        EXPECT_EQ(static_cast<int>(c.id), i) << c.name;
        EXPECT_EQ(static_cast<int>(windowLayout()[static_cast<std::size_t>(i)].id), i) << c.name;
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
        EXPECT_EQ(controlByName(c.name), c.id);
    }
    EXPECT_FALSE(controlByName("przycisk10").has_value());
}

}  // namespace
}  // namespace rachomat::test
