/*
 * Drives the calculator engine through a Session with key sequences and checks what the window
 * shows: the display, the three panels, the message boxes and the tape file. Most cases are
 * DeskCase rows, either listed here or taken from deskCases(), and each runs through expectCase
 * after CE. Other tests read the chain and entry state straight from the engine after = and %. One
 * test compares 5000 random chains against Decimal arithmetic taken left to right. The last checks
 * that a result beyond the range of a real leaves every piece of state as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "engine/inspection.h"
#include "tests/desk_cases.h"
#include "tests/session.h"
#include "tests/temp_dir.h"

namespace rachomat::test {
namespace {

// Runs a calculation after CE and checks the display, the panels, the boxes and the tape.
void expectCase(const DeskCase& c) {
    // Each case gets a folder of its own, so the tape file starts out absent or empty; fileAnswer
    // is the path the window is given whenever it asks for a file.
    TempDir dir;
    Session s(c.separator);
    s.window.fileAnswer = dir.file("tasma.txt");
    // CE comes first so that every case starts from a cleared entry, whatever the keys that
    // follow.
    s.press(std::string("CE ") + c.keys);
    EXPECT_EQ(s.window.display, c.display);
    // Panels 1, 2 and 3 are compared with the case's memory, result and operation fields, in that
    // order.
    EXPECT_EQ(s.panel(1), c.memory);
    EXPECT_EQ(s.panel(2), c.result);
    EXPECT_EQ(s.panel(3), c.operation);
    EXPECT_EQ(s.boxTexts(), c.boxes);
    // The expected tape is each listed line ended by CR LF, so an empty list expects an empty
    // file, as the division-by-zero rows do.
    std::string tape;
    for (const auto& line : c.tape) tape += line + "\r\n";
    EXPECT_EQ(bytesOf(dir.file("tasma.txt")), tape);
}

class Arithmetic : public testing::TestWithParam<DeskCase> {};

TEST_P(Arithmetic, DisplayPanelsBoxesAndTape) {
    expectCase(GetParam());
}

// A short alias that lets the rows below stay on one line.
const std::string& kZero = kDivisionByZero;

// The row fields follow the order expectCase reads them: name, separator, keys, display, panel 1,
// panel 2, panel 3, boxes, tape lines. For example, "2 + 3 +" shows " 5" with "0" in panel 1. The
// lambda turns each row's name into the test's name, so every name must be unique and must hold
// only characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(
    Keys, Arithmetic,
    testing::Values(
        // Chained steps.
        DeskCase{"ChainedAddition", ".", "2 + 3 +", " 5", "0", "", "dodawanie", {}, {}},
        DeskCase{"ChainedAdditionGoesOn", ".", "2 + 3 + 4 +", " 9", "0", "", "dodawanie", {}, {}},
        DeskCase{"LongChain", ".", "2 + 3 + 1 + 1 +", " 7", "0", "", "dodawanie", {}, {}},
        DeskCase{"ChainedSubtraction", ".", "9 - 4 -", " 5", "0", "", "odejmowanie", {}, {}},
        DeskCase{"ChainedMultiplication", ".", "2 * 3 *", " 6", "6", "", "mnozenie", {}, {}},
        DeskCase{"ChainedDivision", ".", "8 / 2 /", " 4", "4", "", "dzielenie", {}, {}},
        DeskCase{"SameOperatorTwiceDoesNothing", ".", "2 + +", "2", "2", "", "dodawanie", {}, {}},
        DeskCase{"OtherOperatorFinishesPending", ".", "2 + 3 *", " 5", "5", "", "mnozenie", {}, {}},
        DeskCase{"OperatorAfterChainStartsFromTotal",
                 ".",
                 "2 + 3 + * 4 =",
                 " 20",
                 "5",
                 "20",
                 "mnozenie",
                 {},
                 {}},
        // A division by any zero is refused and stays pending, the zero as it was typed.
        DeskCase{"ChainedDivisionByZero", ".", "8 / 0 /", "0", "8", "", "dzielenie", {kZero}, {}},
        DeskCase{"ChainedDivisionByZeroPoint",
                 ".",
                 "8 / 0 . /",
                 "0.",
                 "8",
                 "",
                 "dzielenie",
                 {kZero},
                 {}},
        DeskCase{"ChainedDivisionBySignedZero",
                 ".",
                 "8 / 0 +/- /",
                 " 0",
                 "8",
                 "",
                 "dzielenie",
                 {kZero},
                 {}},
        DeskCase{
            "EqualsDivisionByZeroPoint", ".", "6 / 0 . =", "0.", "6", "", "dzielenie", {kZero}, {}},
        DeskCase{"DivisionByZeroKeepsEarlierResult",
                 ".",
                 "2 + 3 = 6 / 0 =",
                 "0",
                 "6",
                 "5",
                 "dzielenie",
                 {kZero},
                 {}},
        // Equals.
        DeskCase{"Equals", ".", "2 + 3 =", " 5", "2", "5", "dodawanie", {}, {}},
        DeskCase{"EqualsOnTypedZero", ".", "0 =", " 0", "", "0", "", {}, {}},
        DeskCase{"EqualsOnZeroTwice", ".", "= =", " 0", "", "0", "", {}, {}},
        DeskCase{"EqualsAfterChainedStep", ".", "2 + 3 + 4 =", " 9", "0", "9", "dodawanie", {}, {}},
        DeskCase{"EqualsSmallResult",
                 ".",
                 "1 / 4000 =",
                 " 0.00025",
                 "1",
                 "0.00025",
                 "dzielenie",
                 {},
                 {}},
        DeskCase{"EqualsTinyResult",
                 ".",
                 "1 / 300000 =",
                 " 3.33333333333333E-06",
                 "1",
                 "3.33333333333333E-06",
                 "dzielenie",
                 {},
                 {}},
        // Percent.
        DeskCase{"PercentOfAddition", ".", "200 + 10 %", "220", "200", "220", "procent", {}, {}},
        DeskCase{"PercentOfSubtraction", ".", "200 - 10 %", "180", "200", "180", "procent", {}, {}},
        DeskCase{
            "PercentOfMultiplication", ".", "200 * 10 %", "20", "200", "20", "procent", {}, {}},
        DeskCase{"SecondPercentUsesOtherRow",
                 ".",
                 "200 + 10 % %",
                 "440",
                 "200",
                 "440",
                 "procent",
                 {},
                 {}},
        DeskCase{"PercentAfterEquals", ".", "2 + 3 = 10 %", "0", "2", "0", "procent", {}, {}},
        DeskCase{"PercentOfEqualsResult",
                 ".",
                 "1 / 2 = * %",
                 "0.0025",
                 "0.5",
                 "0.0025",
                 "procent",
                 {},
                 {}},
        DeskCase{
            "PercentOfRunningSum", ".", "100 + 50 + 10 %", "165", "0", "165", "procent", {}, {}},
        DeskCase{"PercentOfRunningDifference",
                 ".",
                 "100 - 50 - 10 %",
                 "45",
                 "0",
                 "45",
                 "procent",
                 {},
                 {}},
        // Tape lines.
        DeskCase{"TapeChainedAddition",
                 ".",
                 "tape 2 + 3 +",
                 " 5",
                 "0",
                 "",
                 "dodawanie",
                 {},
                 {" 2 + 3 suma koncowa= 5"}},
        DeskCase{"TapeChainedSubtractionShowsDisplayText",
                 ".",
                 "tape 9 - 1 -",
                 " 8",
                 "0",
                 "",
                 "odejmowanie",
                 {},
                 {" 9 -  1 suma koncowa= 8"}},
        DeskCase{"TapeChainedDivisionStartsFromFirstOperand",
                 ".",
                 "tape 2 + 3 = 8 / 2 /",
                 " 4",
                 "4",
                 "5",
                 "dzielenie",
                 {},
                 {" 2 +  3 =  5", " 8 / 2 suma koncowa= 4"}},
        DeskCase{"TapeSwitchWritesTheFinishedStep",
                 ".",
                 "tape 2 + 3 * 4 =",
                 " 20",
                 "5",
                 "20",
                 "mnozenie",
                 {},
                 {" 2 + 3 suma koncowa= 5", " 5 *  4 =  20"}},
        DeskCase{"TapeChainedDivisionByZeroWritesNothing",
                 ".",
                 "tape 8 / 0 /",
                 "0",
                 "8",
                 "",
                 "dzielenie",
                 {kZero},
                 {}},
        DeskCase{
            "TapeEquals", ".", "tape 2 + 3 =", " 5", "2", "5", "dodawanie", {}, {" 2 +  3 =  5"}},
        DeskCase{"TapeEqualsSubtractionAndDivision",
                 ".",
                 "tape 7 - 9 = 1 / 4 =",
                 " 0.25",
                 "1",
                 "0.25",
                 "dzielenie",
                 {},
                 {" 7 -  9 = -2", " 1 /  4 =  .25"}},
        DeskCase{"TapeEqualsDivisionByZero",
                 ".",
                 "tape 6 / 0 =",
                 "0",
                 "6",
                 "",
                 "dzielenie",
                 {kZero},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The everyday calculations the window and the replay tool run too.
class DeskCalculations : public testing::TestWithParam<DeskCase> {};

TEST_P(DeskCalculations, DisplayPanelsBoxesAndTape) {
    expectCase(GetParam());
}

// The same check over the shared table, named the same way.
INSTANTIATE_TEST_SUITE_P(Everyday, DeskCalculations, testing::ValuesIn(deskCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// After =, the chain holds the total 5 with no operation pending and a first operand of 0, and the
// entry is set to start a fresh number on the next digit.
TEST(Arithmetic, EqualsLeavesNoPendingOperation) {
    Session s;
    s.press("CE 2 + 3 =");
    // This is a reference to the live state; it is read only after all the keys have run.
    const Chain::State& chain = chainOf(s.engine()).state();
    EXPECT_EQ(chain.pending, kNone);
    EXPECT_EQ(chain.firstOperand, 0);
    EXPECT_EQ(chain.total, 5);
    EXPECT_TRUE(entryOf(s.engine()).startsNew());
}

// Percent ends the calculation much as = does, with no pending operation. Here it keeps 200 as the
// first operand with a total of 220, and afterwards no new number counts as entered.
TEST(Arithmetic, PercentFinishesTheCalculation) {
    Session s;
    s.press("CE 200 + 10 %");
    const Chain::State& chain = chainOf(s.engine()).state();
    EXPECT_EQ(chain.pending, kNone);
    EXPECT_EQ(chain.firstOperand, 200);
    EXPECT_EQ(chain.total, 220);
    EXPECT_FALSE(entryOf(s.engine()).hasNewNumber());
}

// Which keys say that a number was entered since the last operator key.
TEST(Arithmetic, NumberEnteredFlag) {
    // Each row gives the keys run after CE and whether the entry then reports a number entered. "5
    // CE" and "5 CE CE" show that only the second CE clears the flag.
    const struct {
        const char* keys;
        bool expected;
    } rows[] = {
        {"", false},
        {"5", true},
        {".", true},
        {"5 +", false},
        {"5 + 9 sqr", true},
        {"5 + +/-", false},
        {"5 +/-", true},
        {"5 =", false},
        {"5 %", false},
        {"5 CE", true},  // CE on a number being typed leaves 0 as the number entered
        {"5 CE CE", false},
        {"5 + Check1", false},
        {"5 Check2", true},
        {"Check2 5 ZATW", true},
        {"5 + Check2 5 ZATW 7 srednia", true},
    };
    for (const auto& row : rows) {
        // A fresh Session for each row, so no flag carries over from the row before.
        Session s;
        s.press(std::string("CE ") + row.keys);
        EXPECT_EQ(entryOf(s.engine()).hasNewNumber(), row.expected) << row.keys;
    }
}

// With a comma separator, 200 + 2.5 % becomes 200 + 5, which the display shows as "205".
TEST(Arithmetic, PercentInCommaLocale) {
    Session s(",");
    s.press("CE 200 + 2 . 5 %");
    // The point key types "." whatever the separator: the typed "2.5" still counts as 2.5.
    EXPECT_EQ(s.window.display, "205");
}

// Random calculations with + - * / and =, checked against the same numbers taken left to right
// in decimal arithmetic. Every step goes on with the exact result, so the number behind the
// display is that decimal exactly; the display shows it to 15 digits, half a unit of the 15th
// digit away at most.
TEST(Arithmetic, ChainsAgreeWithLeftToRightEvaluation) {
    // The fixed seed makes the same 5000 sequences on every run, so any failure can be repeated.
    std::mt19937 random(20261213);
    // Each operand is 0 to 9999, and half of them get a fraction. The fraction is the unpadded
    // text of 0 to 999, so a 7 gives ".7" and not ".007".
    const auto number = [&] {
        std::string text = std::to_string(random() % 10000);
        if (random() % 2 == 0)
            text += "." + std::to_string(random() % 1000);
        return text;
    };
    const char* const operators = "+-*/";
    int checkedSequences = 0;
    for (int sequence = 0; sequence < 5000; ++sequence) {
        std::string first = number();
        std::string keys = first;
        Decimal expected = Decimal::parse(first);
        // Each sequence holds 2 to 8 numbers.
        const int count = 2 + static_cast<int>(random() % 7);
        bool divisionByZero = false;
        for (int i = 1; i < count; ++i) {
            const char op = operators[random() % 4];
            const std::string operand = number();
            const Decimal x = Decimal::parse(operand);
            // Any division by zero marks the whole sequence. The engine refuses such a division
            // and leaves it pending, so no folded result could match.
            divisionByZero = divisionByZero || (op == '/' && x.isZero());
            // The expected value is folded strictly left to right, with no precedence, so 2 + 3 *
            // 4 gives 20.
            expected = op == '+'   ? expected + x
                       : op == '-' ? expected - x
                       : op == '*' ? expected * x
                                   : expected / x;
            keys += std::string(" ") + op + " " + operand;
        }
        // A skipped sequence starts no Session and is not counted.
        if (divisionByZero)
            continue;
        Session s;
        s.press("CE " + keys + " =");
        const Decimal shown = lenientReading(s.window.display, ".");
        // The tolerance is relative, 5E-15 of the expected magnitude: an expected 1234.5 allows
        // 6.1725E-12. A zero result allows no difference at all.
        ASSERT_LE((shown - expected).abs(), expected.abs() * D("5E-15"))
            << keys << " = shows '" << s.window.display << "'";
        // The number behind the display must equal the decimal exactly, not just to 15 digits.
        ASSERT_EQ(entryOf(s.engine()).value(), expected) << keys << " =";
        ++checkedSequences;
    }
    // At least 4000 of the 5000 sequences must really be checked, so the skip at division by zero
    // cannot quietly hollow out the test.
    EXPECT_GT(checkedSequences, 4000);
}

// A result beyond the largest real: a box, and everything as it was before the key. Numbers
// that long are pasted: the keys type 15 significant digits.
TEST(Arithmetic, ResultOutOfRangeChangesNothingAndWritesNothing) {
    TempDir dir;
    Session s;
    s.window.fileAnswer = dir.file("t.txt");
    s.press("Check1 Command1 CE");
    // A 9 followed by 307 zeros, which is 9E307. Squared, it is far beyond the largest double,
    // about 1.8E308.
    const std::string huge = "9" + std::string(307, '0');  // shown as "9E+307"
    ASSERT_TRUE(s.paste(huge));
    s.press("*");
    ASSERT_TRUE(s.paste(huge));
    // These snapshots are copies, not references, so they still hold the state from before the key
    // when they are compared afterwards.
    const Chain::State chain = chainOf(s.engine()).state();
    const Entry::State entry = entryOf(s.engine()).state();
    const auto panels = s.window.panels;
    // This * finishes 9E307 * 9E307, which is out of range.
    s.press("*");
    EXPECT_EQ(s.window.display, "9E+307");
    EXPECT_EQ(s.window.panels, panels);
    EXPECT_EQ(chainOf(s.engine()).state().total, chain.total);
    EXPECT_EQ(chainOf(s.engine()).state().firstOperand, chain.firstOperand);
    EXPECT_EQ(chainOf(s.engine()).state().pending, chain.pending);
    EXPECT_EQ(entryOf(s.engine()).startsNew(), entry.startsNew);
    EXPECT_EQ(entryOf(s.engine()).hasNewNumber(), entry.newNumber);
    // Exactly one box is shown, and it carries the critical icon.
    ASSERT_EQ(s.window.boxes.size(), 1u);
    EXPECT_EQ(s.window.boxes[0].icon, Icon::Critical);
    // The refused product writes nothing to the tape.
    EXPECT_EQ(bytesOf(dir.file("t.txt")), "");
    // = tries the same product again. It is refused the same way, with a second box and the
    // display unchanged.
    s.press("=");
    EXPECT_EQ(s.window.boxes.size(), 2u);
    EXPECT_EQ(s.window.display, "9E+307");
}

}  // namespace
}  // namespace rachomat::test
