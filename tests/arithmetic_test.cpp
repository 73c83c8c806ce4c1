#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/session.h"
#include "tests/temp_dir.h"

namespace rachomat::test {
namespace {

// "tape" in a key sequence checks "Zapis do pliku" and chooses the test's tape file.
struct ArithmeticCase {
    const char* name;
    const char* keys;
    const char* display;
    const char* memory;
    const char* result;
    const char* operation;
    std::vector<std::string> boxes;
    std::vector<std::string> tape;
};

class Arithmetic : public testing::TestWithParam<ArithmeticCase> {};

TEST_P(Arithmetic, DisplayPanelsBoxesAndTape) {
    const ArithmeticCase& c = GetParam();
    TempDir dir;
    Session s;
    s.window.fileAnswer = dir.file("tasma.txt");
    std::string keys = c.keys;
    for (auto at = keys.find("tape"); at != std::string::npos; at = keys.find("tape")) {
        keys.replace(at, 4, "Check1 Command1");
    }
    s.press("CE " + keys);
    EXPECT_EQ(s.window.display, c.display);
    EXPECT_EQ(s.panel(1), c.memory);
    EXPECT_EQ(s.panel(2), c.result);
    EXPECT_EQ(s.panel(3), c.operation);
    EXPECT_EQ(s.boxTexts(), c.boxes);
    std::string tape;
    for (const auto& line : c.tape) tape += line + "\r\n";
    EXPECT_EQ(bytesOf(dir.file("tasma.txt")), tape);
}

const std::string kZero = "Dzielenie przez zero";

INSTANTIATE_TEST_SUITE_P(
    Keys, Arithmetic,
    testing::Values(
        // Chained steps.
        ArithmeticCase{"ChainedAddition", "2 + 3 +", " 5", "0", "", "dodawanie", {}, {}},
        ArithmeticCase{"ChainedAdditionGoesOn", "2 + 3 + 4 +", " 9", "0", "", "dodawanie", {}, {}},
        ArithmeticCase{"ChainedSubtraction", "9 - 4 -", " 5", "0", "", "odejmowanie", {}, {}},
        ArithmeticCase{"ChainedMultiplication", "2 * 3 *", " 6", "6", "", "mnozenie", {}, {}},
        ArithmeticCase{
            "ChainedMultiplicationGoesOn", "2 * 3 * 4 *", " 30", "30", "", "mnozenie", {}, {}},
        ArithmeticCase{"ChainedDivision", "8 / 2 /", " 4", "4", "", "dzielenie", {}, {}},
        ArithmeticCase{"ChainedDivisionByZero", "8 / 0 /", " 0", "0", "", "dzielenie", {kZero}, {}},
        ArithmeticCase{
            "ChainedDivisionByZeroPoint", "8 / 0 . /", " 0", "0", "", "dzielenie", {kZero}, {}},
        ArithmeticCase{
            "ChainedDivisionBySignedZero", "8 / 0 +/- /", " 0", "0", "", "dzielenie", {kZero}, {}},
        ArithmeticCase{"SameOperatorTwiceDoesNothing", "2 + +", "2", "2", "", "dodawanie", {}, {}},
        ArithmeticCase{"OtherOperatorDropsPending", "2 + 3 *", "3", "3", "", "mnozenie", {}, {}},
        // wynik is carried across calculations until CE.
        ArithmeticCase{
            "WynikCarriedIntoChain", "2 + 3 + 1 + 1 +", " 7", "0", "", "dodawanie", {}, {}},
        ArithmeticCase{
            "WynikOfEqualsCarried", "2 + 3 = 1 + 1 +", " 7", "0", "5", "dodawanie", {}, {}},
        ArithmeticCase{"EqualsThenChain", "2 + 3 = + 1 +", " 11", "0", "5", "dodawanie", {}, {}},
        // Equals.
        ArithmeticCase{"Equals", "2 + 3 =", " 5", "2", "5", "dodawanie", {}, {}},
        ArithmeticCase{"EqualsWithNothingPendingShowsWynik",
                       "2 + 3 = 9 =",
                       " 5",
                       "2",
                       "5",
                       "dodawanie",
                       {},
                       {}},
        ArithmeticCase{"EqualsBelowOne", "1 / 2 =", "0 .5", "1", "0.5", "dzielenie", {}, {}},
        ArithmeticCase{
            "EqualsNegativeBelowOne", "1 - 1 . 5 =", "0-.5", "1", "-0.5", "odejmowanie", {}, {}},
        ArithmeticCase{"EqualsOnZero", "0 =", "0 0", "", "0", "", {}, {}},
        ArithmeticCase{"EqualsOnZeroTwice", "= =", "0 0", "", "0", "", {}, {}},
        ArithmeticCase{"EqualsWithNothingPending", "5 =", "5", "", "5", "", {}, {}},
        ArithmeticCase{
            "EqualsZeroResultKeepsDisplay", "7 - 7 =", "7", "7", "7", "odejmowanie", {}, {}},
        ArithmeticCase{
            "EqualsAfterChainedStep", "2 + 3 + 4 =", " 4", "0", "4", "dodawanie", {}, {}},
        ArithmeticCase{
            "EqualsDivisionByZero", "6 / 0 =", "0 0", "6", "0", "dzielenie", {kZero}, {}},
        ArithmeticCase{"EqualsDivisionByZeroKeepsWynik",
                       "2 + 3 = 6 / 0 =",
                       " 5",
                       "6",
                       "5",
                       "dzielenie",
                       {kZero},
                       {}},
        ArithmeticCase{
            "EqualsDivisionByZeroPoint", "6 / 0 . =", "0 0", "6", "0", "dzielenie", {kZero}, {}},
        // Percent.
        ArithmeticCase{"PercentOfAddition", "200 + 10 %", "220", "200", "220", "procent", {}, {}},
        ArithmeticCase{
            "PercentOfSubtraction", "200 - 10 %", "180", "200", "180", "procent", {}, {}},
        ArithmeticCase{
            "PercentOfMultiplication", "200 * 10 %", "20", "200", "20", "procent", {}, {}},
        ArithmeticCase{
            "SecondPercentUsesOtherRow", "200 + 10 % %", "440", "200", "440", "procent", {}, {}},
        ArithmeticCase{
            "PercentThenEquals", "200 + 10 % =", " 420", "200", "420", "procent", {}, {}},
        ArithmeticCase{"PercentAfterEquals", "2 + 3 = 10 %", "0", "2", "0", "procent", {}, {}},
        ArithmeticCase{"PercentReadsEqualsTextLeniently",
                       "1 / 2 = * %",
                       "0.0025",
                       "0.5",
                       "0.0025",
                       "procent",
                       {},
                       {}},
        // Tape lines.
        ArithmeticCase{"TapeChainedAddition",
                       "tape 2 + 3 +",
                       " 5",
                       "0",
                       "",
                       "dodawanie",
                       {},
                       {" 2 + 3 suma koncowa= 5"}},
        ArithmeticCase{"TapeChainedMultiplication",
                       "tape 2 * 3 * 4 *",
                       " 30",
                       "30",
                       "",
                       "mnozenie",
                       {},
                       {" 2 * 3 suma koncowa= 6", " 12 * 4 suma koncowa= 30"}},
        ArithmeticCase{"TapeChainedSubtractionShowsDisplayText",
                       "tape 9 - 1 -",
                       " 8",
                       "0",
                       "",
                       "odejmowanie",
                       {},
                       {" 9 -  1 suma koncowa= 8"}},
        ArithmeticCase{"TapeChainedDivisionTotalIsNewWynik",
                       "tape 2 + 3 = 8 / 2 /",
                       " 4",
                       "4",
                       "5",
                       "dzielenie",
                       {},
                       {" 2 +  3 =  5", " 13 / 2 suma koncowa= 4"}},
        ArithmeticCase{"TapeChainedDivisionByZeroWritesNothing",
                       "tape 8 / 0 /",
                       " 0",
                       "0",
                       "",
                       "dzielenie",
                       {kZero},
                       {}},
        ArithmeticCase{
            "TapeEquals", "tape 2 + 3 =", " 5", "2", "5", "dodawanie", {}, {" 2 +  3 =  5"}},
        ArithmeticCase{"TapeEqualsSubtractionAndDivision",
                       "tape 7 - 9 = 1 / 4 =",
                       "0 .25",
                       "1",
                       "0.25",
                       "dzielenie",
                       {},
                       {" 7 -  9 = -2", " 1 /  4 =  .25"}},
        ArithmeticCase{"TapeMultiplicationOnlyInStatisticsMode",
                       "tape 3 * 4 =",
                       " 12",
                       "3",
                       "12",
                       "mnozenie",
                       {},
                       {}},
        ArithmeticCase{
            "TapeEqualsDivisionByZero", "tape 6 / 0 =", "0 0", "6", "0", "dzielenie", {kZero}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Arithmetic, EqualsLeavesNoPendingOperation) {
    Session s;
    s.press("CE 2 + 3 =");
    EXPECT_EQ(s.form.state().dzialanie, kNone);
    EXPECT_EQ(s.form.state().pamiec, 0);
    EXPECT_EQ(s.form.state().wynik, 5);
    EXPECT_EQ(s.form.state().nowaliczba, kTrue);
}

TEST(Arithmetic, PercentLeavesNumbersAlone) {
    Session s;
    s.press("CE 200 + 10 %");
    EXPECT_EQ(s.form.state().dzialanie, kAddition);
    EXPECT_EQ(s.form.state().pamiec, 200);
    EXPECT_EQ(s.form.state().wynik, 0);
}

TEST(Arithmetic, PercentInCommaLocale) {
    Session s(",");
    s.press("CE 200 + 2 . 5 %");
    // The display "2.5" is not a number in the strict reading with ",": the lenient one is used.
    EXPECT_EQ(s.window.display, "205");
}

// A result beyond the largest real: a box, and everything as it was before the key.
TEST(Arithmetic, ResultOutOfRangeChangesNothingAndWritesNothing) {
    TempDir dir;
    Session s;
    s.window.fileAnswer = dir.file("t.txt");
    s.press("Check1 Command1 CE");
    const std::string huge = "9" + std::string(307, '0');
    s.press(huge + " * " + huge);
    const State before = s.form.state();
    const auto panels = s.window.panels;
    s.press("*");
    EXPECT_EQ(s.window.display, huge);
    EXPECT_EQ(s.window.panels, panels);
    EXPECT_EQ(s.form.state().wynik, before.wynik);
    EXPECT_EQ(s.form.state().pamiec, before.pamiec);
    EXPECT_EQ(s.form.state().nowaliczba, before.nowaliczba);
    ASSERT_EQ(s.window.boxes.size(), 1u);
    EXPECT_EQ(s.window.boxes[0].icon, Icon::Critical);
    EXPECT_EQ(bytesOf(dir.file("t.txt")), "");
    s.press("=");
    EXPECT_EQ(s.window.boxes.size(), 2u);
    EXPECT_EQ(s.window.display, huge);
}

}  // namespace
}  // namespace rachomat::test
