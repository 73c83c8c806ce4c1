// The front end both windows share: which key does what, the text Ctrl+C copies, how a pasted
// text is read, and what a screen reader hears after each command.
#include "frontend/frontend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/pasted_number.h"
#include "engine/inspection.h"
#include "frontend/layout.h"
#include "tests/session.h"

namespace rachomat::test {
namespace {

// What a refused paste says.
const std::string kNotANumberHeard = refusalText(Refusal::NotANumber).text;
const std::string kTooManyDigitsHeard = refusalText(Refusal::TooManyDigits).text;

KeyStroke typed(char c) {
    KeyStroke k;
    k.typed = c;
    return k;
}

KeyStroke named(unsigned key) {
    KeyStroke k;
    k.named = key;
    return k;
}

KeyStroke ctrl(char letter) {
    KeyStroke k;
    k.letter = letter;
    k.ctrl = true;
    return k;
}

KeyStroke withShift(KeyStroke k) {
    k.shift = true;
    return k;
}

KeyStroke withAlt(KeyStroke k) {
    k.alt = true;
    return k;
}

KeyStroke withCtrl(KeyStroke k) {
    k.ctrl = true;
    return k;
}

// A key after some clicks: whether the front end took it, and the display, the operation panel
// and the clipboard afterwards (the clipboard holds "34" before the key).
struct KeyCase {
    const char* name;
    const char* before;
    KeyStroke stroke;
    bool taken;
    const char* display;
    const char* operation;
    const char* clipboard;
};

class Keys : public testing::TestWithParam<KeyCase> {};

TEST_P(Keys, TranslateToClicksAndEdits) {
    const KeyCase& c = GetParam();
    Session s;
    s.press(c.before);
    s.window.clipboard = "34";
    EXPECT_EQ(s.front.key(c.stroke), c.taken);
    EXPECT_EQ(s.window.display, c.display);
    EXPECT_EQ(s.panel(3), c.operation);
    EXPECT_EQ(s.window.clipboard, c.clipboard);
    EXPECT_TRUE(s.window.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Front, Keys,
    testing::Values(
        KeyCase{"Digit", "", typed('7'), true, "7", "", "34"},
        KeyCase{"DigitAppends", "1", typed('0'), true, " 10", "", "34"},
        KeyCase{"Comma", "5", typed(','), true, "5.", "", "34"},
        KeyCase{"Point", "5", typed('.'), true, "5.", "", "34"},
        KeyCase{"Plus", "5", typed('+'), true, "5", "dodawanie", "34"},
        KeyCase{"PlusWithShift", "5", withShift(typed('+')), true, "5", "dodawanie", "34"},
        KeyCase{"Minus", "5", typed('-'), true, "5", "odejmowanie", "34"},
        KeyCase{"Times", "5", typed('*'), true, "5", "mnozenie", "34"},
        KeyCase{"Divide", "5", typed('/'), true, "5", "dzielenie", "34"},
        KeyCase{"Equals", "2 + 3", typed('='), true, " 5", "dodawanie", "34"},
        KeyCase{"Enter", "2 + 3", named(kEnter), true, " 5", "dodawanie", "34"},
        KeyCase{"Percent", "200 + 10", typed('%'), true, "220", "procent", "34"},
        KeyCase{"Escape", "2 + 4 2", named(kEscape), true, "0", "dodawanie", "34"},
        KeyCase{"EscapeAfterOperator", "2 + 4 2 +", named(kEscape), true, " 0", "", "34"},
        KeyCase{"F9", "4 2", named(kF9), true, "-42", "", "34"},
        KeyCase{"Delete", "2 + 4 2", named(kDelete), true, "0", "dodawanie", "34"},
        KeyCase{"ShiftDelete", "2 + 4 2", withShift(named(kDelete)), false, "42", "dodawanie",
                "34"},
        KeyCase{"CtrlDelete", "2 + 4 2", withCtrl(named(kDelete)), false, "42", "dodawanie", "34"},
        KeyCase{"Backspace", "1 2 3", named(kBackspace), true, " 12", "", "34"},
        KeyCase{"ShiftBackspace", "1 2 3", withShift(named(kBackspace)), false, " 123", "", "34"},
        KeyCase{"CtrlC", "1 2", ctrl('C'), true, " 12", "", "12"},
        KeyCase{"CtrlV", "1 2", ctrl('V'), true, "34", "", "34"},
        KeyCase{"CtrlShiftC", "1 2", withShift(ctrl('C')), false, " 12", "", "34"},
        KeyCase{"CtrlAltV", "1 2", withAlt(ctrl('V')), false, " 12", "", "34"},
        KeyCase{"CtrlOtherLetter", "1 2", ctrl('X'), false, " 12", "", "34"},
        KeyCase{"CtrlDigit", "1 2", withCtrl(typed('7')), false, " 12", "", "34"},
        KeyCase{"AltDigit", "1 2", withAlt(typed('7')), false, " 12", "", "34"},
        KeyCase{"AltEnter", "2 + 3", withAlt(named(kEnter)), false, "3", "dodawanie", "34"},
        KeyCase{"Letter", "1 2", typed('a'), false, " 12", "", "34"},
        KeyCase{"UpperCaseFunctionLetter", "1 2", typed('Q'), false, " 12", "", "34"},
        KeyCase{"SquareLetter", "1 2", typed('q'), true, "144", "potegowanie 2", "34"},
        KeyCase{"CubeSymbol", "3", typed('#'), true, "27", "potegowanie 3", "34"},
        KeyCase{"RootSymbol", "8 1", typed('@'), true, "9", "pierwiastek", "34"},
        KeyCase{"SineLetter", "3 0", typed('s'), true, "0.5", "sinus", "34"},
        KeyCase{"CosineLetter", "6 0", typed('o'), true, "0.5", "cosinus", "34"},
        KeyCase{"TangentLetter", "4 5", typed('t'), true, "1", "tangens", "34"},
        KeyCase{"CotangentLetter", "4 5", typed('g'), true, "1", "cotangens", "34"},
        KeyCase{"LogLetter", "1 0 0", typed('l'), true, "2", "logarytm", "34"},
        KeyCase{"LnLetter", "1", typed('n'), true, "0", "logarytm natur.", "34"},
        // Insert adds the number to the data list: in statistics mode only.
        KeyCase{"Insert", "Check2 5", named(kInsert), true, "0", "", "34"},
        KeyCase{"InsertInNormalMode", "5", named(kInsert), true, "5", "", "34"},
        KeyCase{"Blank", "1 2", typed(' '), false, " 12", "", "34"},
        KeyCase{"NoKeyAtAll", "1 2", KeyStroke{}, false, " 12", "", "34"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every character a control's layout row lists presses that control, and nothing else does.
TEST(Keys, EveryListedCharacterPressesItsControl) {
    for (const ControlLayout& c : windowLayout()) {
        for (const char* k = c.keys.typed; *k != '\0'; ++k)
            EXPECT_EQ(controlForKey(*k, kNoNamedKey), c.id) << c.name() << " '" << *k << "'";
    }
    for (const char k : {'a', 'x', ' ', '(', ')', '^', '\t'})
        EXPECT_EQ(controlForKey(k, kNoNamedKey), std::nullopt) << int{k};
    // Esc is CE's key, Insert ZATWIERDZ's; Backspace and Delete are the front end's own.
    EXPECT_EQ(controlForKey(0, kEscape), Control::przyciskce);
    EXPECT_EQ(controlForKey(0, kInsert), Control::zatwierdz);
    EXPECT_EQ(controlForKey(0, kBackspace), std::nullopt);
    EXPECT_EQ(controlForKey(0, kDelete), std::nullopt);
}

// Delete clears the number being entered, says the "0" it leaves, and leaves the calculation
// going on: the panels, the pending operation and the running total stay as they were.
TEST(Keys, DeleteClearsTheEntryAndIsHeard) {
    Session s;
    s.press("2 + 3 + 1 2");
    const Chain::State before = chainOf(s.engine()).state();
    const auto panels = s.window.panels;
    s.window.announced.clear();
    EXPECT_TRUE(s.front.key(named(kDelete)));
    EXPECT_EQ(s.window.display, "0");
    EXPECT_EQ(s.window.announced, std::vector<std::string>{"0"});
    EXPECT_EQ(s.window.panels, panels);
    EXPECT_EQ(chainOf(s.engine()).state().total, before.total);
    EXPECT_EQ(chainOf(s.engine()).state().firstOperand, before.firstOperand);
    EXPECT_EQ(chainOf(s.engine()).state().pending, before.pending);
    EXPECT_TRUE(entryOf(s.engine()).startsNew());
    EXPECT_EQ(s.window.beeps, 0);
    EXPECT_TRUE(s.window.boxes.empty());
    s.press("4 =");
    EXPECT_EQ(s.window.display, " 9");
}

// A digit past the 15 significant digits the keys type: one beep, nothing else, whether it
// comes from the keyboard or from a click.
TEST(Keys, RefusedDigitBeepsAndChangesNothing) {
    Session s;
    s.press("5 + 123456789012345");
    const Screen before = s.screen();
    const int renders = s.window.renders;
    s.window.announced.clear();
    EXPECT_TRUE(s.front.key(typed('6')));
    EXPECT_EQ(s.window.beeps, 1);
    EXPECT_TRUE(s.front.click(Control::przycisk7));
    EXPECT_EQ(s.window.beeps, 2);
    EXPECT_EQ(s.window.display, before.display);
    EXPECT_EQ(s.window.panels, before.panels);
    EXPECT_EQ(s.window.renders, renders);
    EXPECT_TRUE(s.window.announced.empty());
    EXPECT_TRUE(s.window.boxes.empty());
    // A key that is taken does not beep.
    s.press(". =");
    EXPECT_EQ(s.window.display, " 123456789012350");
    EXPECT_EQ(s.window.beeps, 2);
}

// Ctrl+C: the display's number without its sign position, in the display's own form.
struct CopyCase {
    const char* name;
    const char* separator;
    const char* keys;
    const char* copied;
};

class Copy : public testing::TestWithParam<CopyCase> {};

TEST_P(Copy, TheDisplayWithoutItsSignPosition) {
    const CopyCase& c = GetParam();
    Session s(c.separator);
    s.press(c.keys);
    const std::string display = s.window.display;
    s.window.announced.clear();
    s.front.copy();
    EXPECT_EQ(s.window.clipboard, c.copied);
    EXPECT_EQ(copiedText(s.screen(), c.separator), c.copied);
    EXPECT_EQ(s.window.display, display);
    EXPECT_TRUE(s.window.announced.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Front, Copy,
    testing::Values(CopyCase{"Start", ".", "", "0"}, CopyCase{"TypedWithBlank", ".", "1 2", "12"},
                    CopyCase{"TypedPoint", ".", "0 .", "0."},
                    CopyCase{"Negative", ".", "5 +/-", "-5"},
                    CopyCase{"SignedFraction", ".", "0 . 2 5 +/-", "-0.25"},
                    CopyCase{"Result", ".", "1 / 2 =", "0.5"},
                    CopyCase{"TinyResult", ".", "1 / 300000 =", "3.33333333333333E-06"},
                    CopyCase{"CommaFunctionResult", ",", "30 sin", "0,5"},
                    // A spreadsheet reads the system's separator as a number, "." as text.
                    CopyCase{"CommaResult", ",", "1350 + 0.06 =", "1350,06"},
                    CopyCase{"CommaTyped", ",", "1 2 . 5", "12,5"},
                    CopyCase{"CommaNegative", ",", "1 - 1.25 =", "-0,25"},
                    CopyCase{"CommaExponent", ",", "1 / 300000 =", "3,33333333333333E-06"},
                    CopyCase{"CommaWhole", ",", "2 * 3 =", "6"},
                    CopyCase{"AfterCe", ".", "4 2 CE", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Ctrl+V: the clipboard's text and what the display then shows (nullptr: refused).
struct PasteCase {
    const char* name;
    const char* text;
    const char* display;
};

class Paste : public testing::TestWithParam<PasteCase> {};

TEST_P(Paste, ANumberStandsAsTypedAnythingElseChangesNothing) {
    const PasteCase& c = GetParam();
    const bool accepted = c.display != nullptr;
    Session s;
    s.press("7 +");
    const Chain::State before = chainOf(s.engine()).state();
    const auto panels = s.window.panels;
    s.window.clipboard = c.text;
    EXPECT_EQ(readPastedNumber(c.text).number.has_value(), accepted);
    EXPECT_EQ(s.front.paste(), accepted);
    EXPECT_EQ(s.window.display, accepted ? c.display : "7");
    // A number in exponent form is not typed on: the next digit starts a new one.
    EXPECT_EQ(entryOf(s.engine()).startsNew(),
              !accepted || std::string(c.display).find('E') != std::string::npos);
    // Typed: the next operator key finishes the pending addition with it.
    EXPECT_EQ(entryOf(s.engine()).hasNewNumber(), accepted);
    EXPECT_EQ(chainOf(s.engine()).state().firstOperand, before.firstOperand);
    EXPECT_EQ(chainOf(s.engine()).state().pending, before.pending);
    EXPECT_EQ(s.window.panels, panels);
    EXPECT_EQ(s.window.clipboard, c.text);
    EXPECT_TRUE(s.window.boxes.empty());
    // A refusal is told without a box: a beep, a notice at the display and the same words for a
    // screen reader.
    EXPECT_EQ(s.window.beeps, accepted ? 0 : 1);
    EXPECT_EQ(s.window.notice,
              accepted ? std::nullopt : std::optional<std::string>(kNotANumberHeard));
    EXPECT_EQ(s.window.announced,
              accepted ? std::vector<std::string>{} : std::vector<std::string>{kNotANumberHeard});
}

INSTANTIATE_TEST_SUITE_P(
    Front, Paste,
    testing::Values(
        PasteCase{"CommaBecomesPoint", "1234,56", " 1234.56"},
        PasteCase{"NegativeWithExponent", "-2.5E3", "-2500"},
        PasteCase{"SmallExponentSigned", "3e-2", "0.03"},
        PasteCase{"TrimmedBlanksAndNewline", "  42\n", "42"},
        PasteCase{"OneKeepsItsBlank", "15", " 15"}, PasteCase{"CommaInside", "20,5", "20.5"},
        PasteCase{"PointFirst", ".5", "0.5"}, PasteCase{"NegativePointFirst", "-,25", "-0.25"},
        PasteCase{"PointLast", "8.", "8"}, PasteCase{"Letters", "abc", nullptr},
        PasteCase{"Empty", "", nullptr}, PasteCase{"BlanksOnly", "  ", nullptr},
        PasteCase{"TwoPoints", "1.2,3", nullptr}, PasteCase{"PlusSign", "+5", "5"},
        PasteCase{"DoubleMinus", "--5", nullptr}, PasteCase{"MinusAlone", "-", nullptr},
        PasteCase{"PointAlone", ".", nullptr}, PasteCase{"ExponentWithoutDigits", "1e", nullptr},
        PasteCase{"ExponentAlone", "e5", nullptr}, PasteCase{"BlankInside", "1 000", " 1000"},
        PasteCase{"TrailingText", "12 kg", nullptr}, PasteCase{"BeyondRange", "1e999", nullptr},
        // Digits in groups of three before the separator, each after one space of three kinds.
        PasteCase{"GroupedWithComma", "1 234,56", " 1234.56"},
        PasteCase{"GroupedWhole", "12 345", " 12345"},
        PasteCase{"GroupedMillions", "1 234 567", " 1234567"},
        PasteCase{"GroupedNegative", "-1 234,5", "-1234.5"},
        PasteCase{"GroupedWithPoint", "987 654.5", "987654.5"},
        PasteCase{"GroupedTrimmed", "  1 234\n", " 1234"},
        PasteCase{"GroupedByNoBreakSpace", "1\u00A0234,56", " 1234.56"},
        PasteCase{"GroupedByNarrowNoBreakSpace", "12\u202F345", " 12345"},
        PasteCase{"GroupedByMixedSpaces", "1\u00A0234\u202F567 890", " 1234567890"},
        PasteCase{"GroupOfTwo", "1 23", nullptr},
        PasteCase{"FirstGroupOfFour", "1234 567", nullptr},
        PasteCase{"LastGroupOfFour", "1 2345", nullptr},
        PasteCase{"TwoBlanksBetweenGroups", "1  234", nullptr},
        PasteCase{"TabBetweenGroups", "1\t234", nullptr},
        PasteCase{"ThinSpaceBetweenGroups", "1\u2009234", nullptr},
        PasteCase{"GroupAfterSeparator", "1,234 567", nullptr},
        PasteCase{"GroupedThenText", "1 234 kg", nullptr},
        // Amounts as shops, banks and spreadsheets write them.
        PasteCase{"Zloty", "12 zł", " 12"}, PasteCase{"ZlotyWithoutBlank", "12,50zł", " 12.5"},
        PasteCase{"Pln", "-1 234,56 PLN", "-1234.56"}, PasteCase{"PlnWithoutBlank", "7PLN", "7"},
        PasteCase{"ZlotyAlone", "zł", nullptr}, PasteCase{"ZlotyFirst", "zł 12", " 12"},
        PasteCase{"GroupedByPoints", "1.234,56", " 1234.56"},
        PasteCase{"GroupedByCommas", "1,234.56", " 1234.56"},
        PasteCase{"MillionsByPoints", "-1.234.567,8", "-1234567.8"},
        PasteCase{"GroupedByApostrophes", "1'234.56", " 1234.56"},
        PasteCase{"PointsWithoutComma", "1.234.567", nullptr},
        PasteCase{"BadGroupBeforeComma", "12.34,5", nullptr},
        PasteCase{"MixedGroupMarks", "1 234.567,8", nullptr},
        PasteCase{"GroupMarkAfterPoint", "1,234.567,8", nullptr},
        PasteCase{"TrailingZerosDropped", "0,50", "0.5"},
        PasteCase{"LargeExponent", "1E300", " 1E+300"}, PasteCase{"PlusExponent", "2,5E+3", "2500"},
        // Bank statements and invoices: a typographic minus, a per cent sign, the currency first,
        // an accountant's brackets and a trailing minus; one sign at most.
        PasteCase{"TypographicMinus", "\u221245,00", "-45"},
        PasteCase{"TypographicMinusAfter", "45,00\u2212", "-45"},
        PasteCase{"PerCent", "12,5%", " 12.5"}, PasteCase{"PerCentAfterBlank", "12,5 %", " 12.5"},
        PasteCase{"PerCentAfterNoBreakSpace", "-7\u00A0%", "-7"},
        PasteCase{"PerCentAlone", "%", nullptr}, PasteCase{"PerCentTwice", "5%%", nullptr},
        PasteCase{"PerCentFirst", "% 5", nullptr}, PasteCase{"PerCentWithZloty", "5 zł %", nullptr},
        PasteCase{"PlnFirst", "PLN 1 234,56", " 1234.56"},
        PasteCase{"PlnFirstWithoutBlank", "PLN-3", "-3"},
        PasteCase{"ZlotyOnBothSides", "zł 5 zł", nullptr}, PasteCase{"Brackets", "(45,00)", "-45"},
        PasteCase{"BracketsAroundZloty", "(1 234,56 zł)", "-1234.56"},
        PasteCase{"BracketsWithBlanks", "( 8 )", "-8"},
        PasteCase{"BracketOpenOnly", "(45", nullptr}, PasteCase{"BracketsEmpty", "()", nullptr},
        PasteCase{"TrailingMinus", "45,00-", "-45"},
        PasteCase{"TrailingMinusAfterZloty", "45,00 zł-", "-45"},
        PasteCase{"MinusBeforeBrackets", "-(5)", nullptr},
        PasteCase{"MinusInsideBrackets", "(-5)", nullptr},
        PasteCase{"MinusOnBothSides", "-5-", nullptr},
        PasteCase{"TrailingMinusInBrackets", "(5-)", nullptr},
        PasteCase{"TypographicMinusTwice", "\u2212\u22125", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A paste of more than 15 significant digits is refused, whatever its length: the display could
// not show the number used. Long texts that are no number, or beyond range, are refused too.
TEST(Paste, VeryLongTexts) {
    Session s;
    s.press("7");
    const std::string digits = "0," + std::string(200000, '7');
    const struct {
        std::string text;
        std::string heard;
    } rows[] = {{digits, kTooManyDigitsHeard},
                {"1234567890123456789", kTooManyDigitsHeard},
                {"-1 234 567 890 123,4567", kTooManyDigitsHeard},
                {std::string(400, '9'), kNotANumberHeard},  // beyond range
                {"9" + std::string(400, '0'), kNotANumberHeard},
                {digits + "x", kNotANumberHeard},
                {std::string(200000, '.'), kNotANumberHeard}};
    for (const auto& row : rows) {
        s.window.announced.clear();
        EXPECT_FALSE(s.paste(row.text)) << row.text.substr(0, 20);
        EXPECT_EQ(s.window.notice, std::optional<std::string>(row.heard)) << row.text.substr(0, 20);
        EXPECT_EQ(s.window.announced, std::vector<std::string>{row.heard});
    }
    EXPECT_EQ(s.window.display, "7");
    EXPECT_EQ(s.window.beeps, 7);
    // Fifteen digits, or any number of zeros around them, are taken.
    EXPECT_TRUE(s.paste("123456789012345"));
    EXPECT_TRUE(s.paste("0,000000000000000000000000001234567890123450000000"));
    EXPECT_EQ(s.window.display, " 1.23456789012345E-27");
}

TEST(Paste, ThePastedNumberIsComputedWithAndTypedOn) {
    Session s;
    const auto paste = [&s](const char* text) {
        s.window.clipboard = text;
        return s.front.paste();
    };
    s.press("2 +");
    ASSERT_TRUE(paste("1,5"));
    s.press("=");
    EXPECT_EQ(chainOf(s.engine()).state().total, D("3.5"));
    ASSERT_TRUE(paste("12"));
    s.press("3");
    EXPECT_EQ(s.window.display, " 123");
    s.front.backspace();
    EXPECT_EQ(s.window.display, " 12");
    // An operator key after a pasted number finishes the pending operation, as after a typed one.
    s.press("CE 2 +");
    ASSERT_TRUE(paste("3"));
    s.press("+");
    EXPECT_EQ(s.window.display, " 5");
}

// A pasted number shows the plain form of its value; digits typed next extend it only where
// that form has no exponent.
TEST(Paste, TypingOnAPastedNumber) {
    const struct {
        const char* pasted;
        const char* keys;
        const char* display;
    } rows[] = {{"2,5E3", "1", "25001"},        {"1E300", "5", "5"}, {"0,50", "1", "0.51"},
                {"1.234,56", "7", " 1234.567"}, {"1E-20", "3", "3"}, {"12 zł", ". 5", " 12.5"},
                {"-1'000", "0", "-10000"}};
    for (const auto& row : rows) {
        Session s;
        ASSERT_TRUE(s.paste(row.pasted)) << row.pasted;
        s.press(row.keys);
        EXPECT_EQ(s.window.display, row.display) << row.pasted;
    }
}

// Grouped digits are one number: computed with as if typed without the spaces.
TEST(Paste, GroupedDigitsAreComputedWith) {
    Session s(",");
    s.press("CE");
    ASSERT_TRUE(s.paste("1 234,56"));
    s.press("+ 1 =");
    EXPECT_EQ(s.window.display, " 1235.56");
    EXPECT_EQ(s.panel(2), "1235,56");
}

// What Ctrl+C copies, Ctrl+V takes back as the same number.
TEST(Paste, CopiedNumbersPasteBackAsThemselves) {
    for (const char* keys : {"1 2", "5 +/-", "1 / 4000 =", "1 / 300000 =", "2 sqr", "0 ."}) {
        Session s;
        s.press(keys);
        const std::string display = s.window.display;
        const Decimal number = lenientReading(display, ".");
        s.front.copy();
        s.press("CE");
        ASSERT_TRUE(s.front.paste()) << keys;
        EXPECT_EQ(entryOf(s.engine()).value(), number) << keys;
        EXPECT_EQ(lenientReading(s.window.display, "."), number) << keys;
    }
}

// The notice of a refused paste stays up until the next key or click, whichever it is.
TEST(Paste, NoticeGoesAtTheNextCommand) {
    const struct {
        const char* name;
        void (*command)(Session&);
    } commands[] = {
        {"click", [](Session& s) { s.front.click(Control::przycisk4); }},
        {"disabled click", [](Session& s) { s.front.click(Control::srednia); }},
        {"backspace", [](Session& s) { s.front.backspace(); }},
        {"delete", [](Session& s) { s.front.clearEntry(); }},
        {"copy", [](Session& s) { s.front.copy(); }},
        {"key", [](Session& s) { s.front.key(typed('4')); }},
    };
    for (const auto& c : commands) {
        Session s;
        s.window.clipboard = "abc";
        ASSERT_FALSE(s.front.paste());
        ASSERT_EQ(s.window.notice, kNotANumberHeard);
        c.command(s);
        EXPECT_EQ(s.window.notice, std::nullopt) << c.name;
    }
    // A second refusal puts it up again.
    Session s;
    s.window.clipboard = "abc";
    s.front.paste();
    s.front.paste();
    EXPECT_EQ(s.window.notice, kNotANumberHeard);
    EXPECT_EQ(s.window.beeps, 2);
}

// What a screen reader hears after the last click of a sequence, besides what the control says.
struct HeardCase {
    const char* name;
    const char* before;
    const char* key;
    std::vector<std::string> heard;
};

class Announced : public testing::TestWithParam<HeardCase> {};

TEST_P(Announced, AfterTheClick) {
    const HeardCase& c = GetParam();
    Session s;
    s.press(c.before);
    s.window.announced.clear();
    s.press(c.key);
    EXPECT_EQ(s.window.announced, c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Front, Announced,
    testing::Values(
        // Equals: the display without its sign position.
        HeardCase{"EqualsTrimmed", "2 + 3", "=", {"5"}},
        HeardCase{"EqualsHalf", "1 / 2", "=", {"0.5"}},
        HeardCase{"EqualsNegative", "2 - 3", "=", {"-1"}},
        HeardCase{"EqualsUnchanged", "2 + 3 =", "=", {"5"}},
        // An operator key only when a chained step changed the display.
        HeardCase{"ChainedStep", "2 + 3", "+", {"5"}},
        HeardCase{"ChainedProduct", "2 * 3", "*", {"6"}},
        HeardCase{"StepThenOtherOperator", "2 + 3", "*", {"5"}},
        HeardCase{"FirstOperator", "2", "+", {}}, HeardCase{"OperatorReplaced", "2 +", "*", {}},
        HeardCase{"OperatorAfterEquals", "2 + 3 =", "+", {}},
        // Function keys, the sign key, CE, percent and the figures: the new display.
        HeardCase{"Root", "9", "sqr", {"3"}}, HeardCase{"Square", "1 2", "x2", {"144"}},
        HeardCase{"Sine", "30", "sin", {"0.5"}}, HeardCase{"Sign", "5", "+/-", {"-5"}},
        HeardCase{"Ce", "4 2", "CE", {"0"}}, HeardCase{"Percent", "200 + 10", "%", {"220"}},
        HeardCase{"Mean", "Check2 4 ZATW 8 ZATW", "srednia", {"6"}},
        HeardCase{"Variance", "Check2 1 ZATW 3 ZATW", "wariancja", {"2"}},
        // The mode switch: the mode it has switched to.
        HeardCase{"StatisticsOn", "", "Check2", {"Tryb statystyczny"}},
        HeardCase{"StatisticsOff", "Check2", "Check2", {"Tryb normalny"}},
        // Nothing for keys that only type or store.
        HeardCase{"Digit", "1", "2", {}}, HeardCase{"Point", "1", ".", {}},
        HeardCase{"Confirm", "Check2 4", "ZATW", {}}, HeardCase{"TapeSwitch", "", "Check1", {}},
        HeardCase{"DisabledControl", "5", "srednia", {}},
        // Nothing when a box was shown: the box is what is read.
        HeardCase{"DivisionByZeroAtEquals", "6 / 0", "=", {}},
        HeardCase{"DivisionByZeroInChain", "6 / 0", "/", {}},
        HeardCase{"OutOfRange", "90", "tg", {}}, HeardCase{"RootOfNegative", "4 +/-", "sqr", {}},
        HeardCase{"TooFewValues", "Check2", "srednia", {}}, HeardCase{"About", "", "Command2", {}},
        HeardCase{"TapeQuestion", "Check1 2 + 3", "=", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The same rule on screens alone: what heardAfter says for a change and for none.
TEST(Announced, FromTheScreensBeforeAndAfter) {
    Screen before;
    before.display = "2";
    Screen after = before;
    EXPECT_EQ(heardAfter(Command::Add, before, after), std::nullopt);
    after.display = " 5";
    EXPECT_EQ(heardAfter(Command::Add, before, after), "5");
    EXPECT_EQ(heardAfter(Command::Equals, after, after), "5");
    EXPECT_EQ(heardAfter(Command::Digit5, before, after), std::nullopt);
    after.statisticsMode = true;
    EXPECT_EQ(heardAfter(Command::SwitchStatisticsMode, before, after), "Tryb statystyczny");
    after.statisticsMode = false;
    EXPECT_EQ(heardAfter(Command::SwitchStatisticsMode, before, after), "Tryb normalny");
}

// Backspace is heard by nothing of its own; it renders only when the display changed.
TEST(Backspace, RendersOnlyAChange) {
    Session s;
    s.press("4 2 +");
    const int renders = s.window.renders;
    s.front.backspace();
    EXPECT_EQ(s.window.renders, renders);
    s.press("7");
    const int typed = s.window.renders;
    s.front.backspace();
    EXPECT_EQ(s.window.renders, typed + 1);
    EXPECT_EQ(s.window.display, "0");
    EXPECT_TRUE(s.window.announced.empty());
}

// A command without a control (clearing the entry stands in for any key that has no button)
// goes from the front end to the engine as any other: the window is only told to render the
// screen and what to announce, so neither window needs anything for it.
TEST(Commands, ACommandWithoutAControlNeedsNothingOfAWindow) {
    const auto& layout = windowLayout();
    ASSERT_TRUE(std::none_of(layout.begin(), layout.end(), [](const ControlLayout& c) {
        return c.command == Command::ClearEntry;
    }));
    Session s;
    s.press("12 + 5");
    const int renders = s.window.renders;
    s.window.announced.clear();
    EXPECT_TRUE(s.front.run(Command::ClearEntry));
    EXPECT_EQ(s.window.renders, renders + 1);
    EXPECT_EQ(s.window.display, "0");
    EXPECT_EQ(s.window.announced, std::vector<std::string>{"0"});
    s.press("2 =");
    EXPECT_EQ(s.window.display, " 14");
}

}  // namespace
}  // namespace rachomat::test
