#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/session.h"

namespace rachomat::test {
namespace {

struct FunctionCase {
    const char* name;
    const char* separator;
    const char* keys;
    const char* display;
    const char* memory;
    const char* result;
    const char* operation;
    std::vector<std::string> boxes;
};

class Functions : public testing::TestWithParam<FunctionCase> {};

TEST_P(Functions, DisplayPanelsAndBoxes) {
    const FunctionCase& c = GetParam();
    Session s(c.separator);
    s.press("CE " + std::string(c.keys));
    EXPECT_EQ(s.window.display, c.display);
    EXPECT_EQ(s.panel(1), c.memory);
    EXPECT_EQ(s.panel(2), c.result);
    EXPECT_EQ(s.panel(3), c.operation);
    EXPECT_EQ(s.boxTexts(), c.boxes);
}

const std::string kNegative = "Liczba ujemna !!!, wpisz liczbe dodatnia ";
const std::string kEnter = "Wpisz dane!!!";

INSTANTIATE_TEST_SUITE_P(
    Keys, Functions,
    testing::Values(
        FunctionCase{"Square", ".", "1 2 x2", "144", "12", "144", "potegowanie 2", {}},
        FunctionCase{
            "SquareOfFraction", ",", "2 . 5 x2", "6,25", "2,5", "6,25", "potegowanie 2", {}},
        FunctionCase{"Cube", ".", "3 x3", "27", "3", "27", "potegowanie 3", {}},
        FunctionCase{"CubeOfNegative", ".", "2 +/- x3", "-8", "-2", "-8", "potegowanie 3", {}},
        FunctionCase{"Root", ".", "9 sqr", "3", "9", "3", "pierwiastek", {}},
        FunctionCase{"RootOfTwo",
                     ",",
                     "2 sqr",
                     "1,4142135623731",
                     "2",
                     "1,4142135623731",
                     "pierwiastek",
                     {}},
        FunctionCase{"RootOfNegative", ".", "4 +/- sqr", "-4", "", "", "", {kNegative}},
        FunctionCase{"Sine30", ".", "30 sin", "0.5", "30", "0.5", "sinus", {}},
        FunctionCase{"Sine30Comma", ",", "30 sin", "0,5", "30", "0,5", "sinus", {}},
        FunctionCase{"Sine180",
                     ".",
                     "180 sin",
                     "3.23108914886517E-15",
                     "180",
                     "3.23108914886517E-15",
                     "sinus",
                     {}},
        FunctionCase{"Sine180Comma",
                     ",",
                     "180 sin",
                     "3,23108914886517E-15",
                     "180",
                     "3,23108914886517E-15",
                     "sinus",
                     {}},
        FunctionCase{"Cosine60",
                     ".",
                     "60 cos",
                     "0.500000000000001",
                     "60",
                     "0.500000000000001",
                     "cosinus",
                     {}},
        FunctionCase{"Cosine0", ".", "0 cos", "1", "0", "1", "cosinus", {}},
        FunctionCase{"Tangent45",
                     ".",
                     "45 tg",
                     "0.999999999999998",
                     "45",
                     "0.999999999999998",
                     "tangens",
                     {}},
        FunctionCase{"Tangent45Comma",
                     ",",
                     "45 tg",
                     "0,999999999999998",
                     "45",
                     "0,999999999999998",
                     "tangens",
                     {}},
        FunctionCase{"Cotangent45", ".", "45 ctg", "1", "45", "1", "cotangens", {}},
        FunctionCase{"Log100", ".", "100 log", "2", "100", "2", "logarytm", {}},
        FunctionCase{"LogOfFraction", ".", "0 . 0 0 1 log", "-3", "0.001", "-3", "logarytm", {}},
        FunctionCase{"NaturalLogOfOne", ".", "1 ln", "0", "1", "0", "logarytm natur.", {}},
        FunctionCase{"NaturalLog",
                     ".",
                     "10 ln",
                     "2.30258509299405",
                     "10",
                     "2.30258509299405",
                     "logarytm natur.",
                     {}},
        // Guards.
        FunctionCase{"LogOfZero", ".", "0 log", "0", "", "", "", {kEnter}},
        FunctionCase{"LnOfZero", ".", "0 ln", "0", "", "", "", {kEnter}},
        FunctionCase{"CotangentOfZero", ".", "0 ctg", "0", "", "", "", {kEnter}},
        FunctionCase{"CotangentOfSignedZero", ".", "ctg", " 0", "", "", "", {kEnter}},
        FunctionCase{"LogOfZeroPoint", ".", "0 . log", "0.", "", "", "", {kEnter}},
        FunctionCase{"LogOfEqualsZero", ".", "= log", "0 0", "", "0", "", {kEnter}},
        FunctionCase{"LogOfLenientHalf",
                     ".",
                     "1 / 2 = log",
                     "-0.301029995663981",
                     "0.5",
                     "-0.301029995663981",
                     "logarytm",
                     {}},
        FunctionCase{"LogOfNegative", ".", "5 +/- log", "-5", "", "", "", {kNegative}},
        FunctionCase{"LnOfNegative", ".", "5 +/- ln", "-5", "", "", "", {kNegative}},
        FunctionCase{"CotangentOfNegative", ".", "45 +/- ctg", "-1", "-45", "-1", "cotangens", {}},
        // A refused logarithm leaves the pending operation with the operand the panel shows.
        FunctionCase{"LogOfNegativeKeepsPendingProduct",
                     ".",
                     "2 * +/- log 501 =",
                     " 1002",
                     "2",
                     "1002",
                     "mnozenie",
                     {kNegative}},
        FunctionCase{"LnOfNegativeKeepsPendingQuotient",
                     ".",
                     "151 / 47 +/- 4 ln =",
                     "0-.318565400843882",
                     "151",
                     "-0.318565400843882",
                     "dzielenie",
                     {kNegative}},
        FunctionCase{"LnOfNegativeKeepsPendingDifference",
                     ".",
                     "9 - 2 +/- ln =",
                     " 11",
                     "9",
                     "11",
                     "odejmowanie",
                     {kNegative}},
        // What a following = combines.
        FunctionCase{
            "SquareEndsPendingOperation", ".", "5 + 3 x2 =", "9", "3", "9", "potegowanie 2", {}},
        FunctionCase{
            "CubeKeepsPendingOperation", ".", "5 + 3 x3 =", " 27", "3", "27", "potegowanie 3", {}},
        FunctionCase{
            "RootReplacesFirstOperand", ".", "5 + 9 sqr =", " 12", "9", "12", "pierwiastek", {}},
        FunctionCase{
            "DigitAfterFunctionStartsNewNumber", ".", "9 sqr 4", "4", "9", "3", "pierwiastek", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// In a "," locale a function key writes "0,5": reading it back gives 0.5, not 0.
TEST(Functions, CommaResultReadsBackAsItsValue) {
    Session s(",");
    s.press("CE 30 sin ln");
    EXPECT_EQ(s.window.display, "-0,693147180559945");
    EXPECT_TRUE(s.window.boxes.empty());
    s.press("CE 30 sin ctg");
    EXPECT_EQ(s.window.display, "114,58865012931");
}

TEST(Functions, ZeroGuardSetsNewNumberAndNothingElse) {
    Session s;
    s.press("CE 5 + 0");
    s.press("log");
    EXPECT_EQ(s.form.state().nowaliczba, kTrue);
    EXPECT_EQ(s.form.state().pamiec, 5);
    EXPECT_EQ(s.form.state().dzialanie, kAddition);
}

TEST(Functions, NegativeRootKeepsArgumentInMemoryOnly) {
    Session s;
    s.press("CE 4 +/- sqr");
    EXPECT_EQ(s.form.state().pamiec, -4);
    EXPECT_EQ(s.form.state().nowaliczba, kFalse);
}

TEST(Functions, NegativeLogarithmChangesNothing) {
    for (const char* key : {"log", "ln"}) {
        Session s;
        s.press("CE 7 - 3 +/-");
        s.press(key);
        EXPECT_EQ(s.form.state().pamiec, 7) << key;
        EXPECT_EQ(s.form.state().dzialanie, kSubtraction) << key;
        EXPECT_EQ(s.form.state().nowaliczba, kFalse) << key;
        EXPECT_EQ(s.window.display, "-3") << key;
        EXPECT_EQ(s.panel(1), "7") << key;
        EXPECT_EQ(s.panel(3), "odejmowanie") << key;
    }
}

TEST(Functions, CubeLeavesPendingOperationWithZeroOperand) {
    Session s;
    s.press("CE 5 + 3 x3");
    EXPECT_EQ(s.form.state().pamiec, 0);
    EXPECT_EQ(s.form.state().dzialanie, kAddition);
    EXPECT_EQ(s.form.state().wynik, 0);
}

TEST(Functions, ResultOutOfRangeChangesNothing) {
    Session s;
    const std::string huge = "1" + std::string(200, '0');
    s.press("CE " + huge);
    s.press("x2");
    EXPECT_EQ(s.window.display, " " + huge);
    EXPECT_EQ(s.panel(1), "");
    EXPECT_EQ(s.form.state().pamiec, 0);
    ASSERT_EQ(s.window.boxes.size(), 1u);
    EXPECT_EQ(s.window.boxes[0].icon, Icon::Critical);
    s.press("x3");
    EXPECT_EQ(s.window.boxes.size(), 2u);
    s.press("sqr");  // the root of a large number is fine
    EXPECT_EQ(s.window.display, "1E+100");
    // An angle so large that turning it into radians overflows.
    s.press("CE 1" + std::string(308, '0') + " sin");
    EXPECT_EQ(s.window.boxes.size(), 3u);
}

}  // namespace
}  // namespace rachomat::test
