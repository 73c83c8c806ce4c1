/*
 * Tests the calculator's function keys (square, cube, root, sine, cosine, tangent, cotangent in
 * degrees, and both logarithms) by typing key strings into a test Session and comparing the
 * display, the three panels and the message boxes. A table-driven suite covers results, refusals
 * and how a result joins a pending chain. Separate tests look into the engine's entry and chain
 * state through inspection helpers. They show that a function key replaces only the entry, marks
 * it to start a new number, and leaves the first operand, the pending operation and the total
 * untouched. The last tests check that the exact value, not the display text, feeds the next key,
 * and that an out-of-range result raises a critical box and changes nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/inspection.h"
#include "functions/function_keys.h"
#include "tests/desk_cases.h"
#include "tests/session.h"

namespace rachomat::test {
namespace {

// One table row holds its own key string and everything expected after it. The name field becomes
// the test's name, so each must be unique and a valid identifier.
struct FunctionCase {
    const char* name;
    // Decimal separator handed to Session. The table shows it changing only the result panel:
    // RootOfTwo with "," expects "1.4142135623731" on the display and "1,4142135623731" in panel
    // 2.
    const char* separator;
    const char* keys;
    const char* display;
    const char* memory;
    const char* result;
    // Text of panel 3, naming the operation. It is empty in rows where the function is refused
    // from a cleared entry.
    const char* operation;
    // Box texts in the order shown, compared as a whole vector, so both their count and order must
    // match. Empty means no box.
    std::vector<std::string> boxes;
};

// Fixture with no state of its own. Each FunctionCase below becomes one instance, named by the
// lambda at the end of the instantiation.
class Functions : public testing::TestWithParam<FunctionCase> {};

TEST_P(Functions, DisplayPanelsAndBoxes) {
    const FunctionCase& c = GetParam();
    Session s(c.separator);
    // Every row starts with CE, so the memory panel and chain begin empty. This is why most rows
    // expect an empty panel 1.
    s.press("CE " + std::string(c.keys));
    EXPECT_EQ(s.window.display, c.display);
    EXPECT_EQ(s.panel(1), c.memory);
    EXPECT_EQ(s.panel(2), c.result);
    EXPECT_EQ(s.panel(3), c.operation);
    // A single unexpected box fails the row as surely as a missing one.
    EXPECT_EQ(s.boxTexts(), c.boxes);
}

// Short aliases keep the table rows on one line.
const std::string& kNegative = kNegativeNumber;
// kEnter is simply kNoData under another name. It is the box the zero guards raise.
const std::string& kEnter = kNoData;

// The function keys leave the memory panel to the pending calculation: from CE it stays empty.
INSTANTIATE_TEST_SUITE_P(
    Keys, Functions,
    testing::Values(
        FunctionCase{"Square", ".", "1 2 x2", "144", "", "144", "potegowanie 2", {}},
        FunctionCase{"SquareOfFraction", ",", "2 . 5 x2", "6.25", "", "6,25", "potegowanie 2", {}},
        FunctionCase{"Cube", ".", "3 x3", "27", "", "27", "potegowanie 3", {}},
        FunctionCase{"CubeOfNegative", ".", "2 +/- x3", "-8", "", "-8", "potegowanie 3", {}},
        FunctionCase{"Root", ".", "9 sqr", "3", "", "3", "pierwiastek", {}},
        FunctionCase{
            "RootOfTwo", ",", "2 sqr", "1.4142135623731", "", "1,4142135623731", "pierwiastek", {}},
        FunctionCase{"RootOfNegative", ".", "4 +/- sqr", "-4", "", "", "", {kNegative}},
        // Angles in exact degrees: whole quadrants give exact values.
        FunctionCase{"Sine30", ".", "30 sin", "0.5", "", "0.5", "sinus", {}},
        FunctionCase{"Sine30Comma", ",", "30 sin", "0.5", "", "0,5", "sinus", {}},
        FunctionCase{"Sine180Comma", ",", "180 sin", "0", "", "0", "sinus", {}},
        FunctionCase{"Sine270", ".", "270 sin", "-1", "", "-1", "sinus", {}},
        FunctionCase{"SineMinus30", ".", "30 +/- sin", "-0.5", "", "-0.5", "sinus", {}},
        FunctionCase{"Sine390", ".", "390 sin", "0.5", "", "0.5", "sinus", {}},
        FunctionCase{"SineOfFraction",
                     ".",
                     "0 . 5 sin",
                     "0.00872653549837393",
                     "",
                     "0.00872653549837393",
                     "sinus",
                     {}},
        FunctionCase{"Cosine0", ".", "0 cos", "1", "", "1", "cosinus", {}},
        FunctionCase{"Cosine180", ".", "180 cos", "-1", "", "-1", "cosinus", {}},
        FunctionCase{"Cosine240", ".", "240 cos", "-0.5", "", "-0.5", "cosinus", {}},
        FunctionCase{"Cosine300", ".", "300 cos", "0.5", "", "0.5", "cosinus", {}},
        FunctionCase{"Tangent45Comma", ",", "45 tg", "1", "", "1", "tangens", {}},
        FunctionCase{"Tangent180", ".", "180 tg", "0", "", "0", "tangens", {}},
        FunctionCase{"Tangent225", ".", "225 tg", "1", "", "1", "tangens", {}},
        FunctionCase{
            "Tangent60", ".", "60 tg", "1.73205080756888", "", "1.73205080756888", "tangens", {}},
        FunctionCase{"Cotangent45", ".", "45 ctg", "1", "", "1", "cotangens", {}},
        FunctionCase{"Cotangent270", ".", "270 ctg", "0", "", "0", "cotangens", {}},
        FunctionCase{"Tangent270Refused", ".", "270 tg", "270", "", "", "", {kNoTangent}},
        FunctionCase{"Cotangent180Refused", ".", "180 ctg", " 180", "", "", "", {kNoCotangent}},
        FunctionCase{"Cotangent360Refused", ".", "360 ctg", "360", "", "", "", {kNoCotangent}},
        FunctionCase{"Log100", ".", "100 log", "2", "", "2", "logarytm", {}},
        FunctionCase{"LogOfFraction", ".", "0 . 0 0 1 log", "-3", "", "-3", "logarytm", {}},
        FunctionCase{"NaturalLogOfOne", ".", "1 ln", "0", "", "0", "logarytm natur.", {}},
        FunctionCase{"NaturalLog",
                     ".",
                     "10 ln",
                     "2.30258509299405",
                     "",
                     "2.30258509299405",
                     "logarytm natur.",
                     {}},
        // Guards.
        FunctionCase{"LogOfZero", ".", "0 log", "0", "", "", "", {kEnter}},
        FunctionCase{"LnOfZero", ".", "0 ln", "0", "", "", "", {kEnter}},
        FunctionCase{"CotangentOfZero", ".", "0 ctg", "0", "", "", "", {kEnter}},
        FunctionCase{"CotangentOfSignedZero", ".", "ctg", " 0", "", "", "", {kEnter}},
        FunctionCase{"LogOfZeroPoint", ".", "0 . log", "0.", "", "", "", {kEnter}},
        FunctionCase{"LogOfEqualsZero", ".", "= log", " 0", "", "0", "", {kEnter}},
        FunctionCase{"LogOfEqualsHalf",
                     ".",
                     "1 / 2 = log",
                     "-0.301029995663981",
                     "1",
                     "-0.301029995663981",
                     "logarytm",
                     {}},
        FunctionCase{"LogOfNegative", ".", "5 +/- log", "-5", "", "", "", {kNegative}},
        FunctionCase{"LnOfNegative", ".", "5 +/- ln", "-5", "", "", "", {kNegative}},
        FunctionCase{"CotangentOfNegative", ".", "45 +/- ctg", "-1", "", "-1", "cotangens", {}},
        // A refused function leaves the pending operation with the operand the panel shows.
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
                     "-0.318565400843882",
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
        FunctionCase{"RootOfNegativeKeepsPendingSum",
                     ".",
                     "5 + 4 +/- sqr =",
                     " 1",
                     "5",
                     "1",
                     "dodawanie",
                     {kNegative}},
        // The result is a new number: a digit starts another one, an operator takes it.
        FunctionCase{
            "DigitAfterFunctionStartsNewNumber", ".", "9 sqr 4", "4", "", "3", "pierwiastek", {}},
        FunctionCase{
            "ChainAfterFunction", ".", "2 + 3 x2 + 1 =", " 12", "0", "12", "dodawanie", {}},
        FunctionCase{"FunctionAfterChainedStep",
                     ".",
                     "2 + 3 + x2 =",
                     " 30",
                     "0",
                     "30",
                     "potegowanie 2",
                     {}}),
    [](const auto& info) { return std::string(info.param.name); });

// In a "," locale a function key writes "0.5" on the display and "0,5" in the result panel: the
// next key takes the number behind them, never a reading of a text that could give 0.
TEST(Functions, CommaResultGoesOnAsItsValue) {
    Session s(",");
    // 30 sin leaves 0.5, so ln must give ln 0.5, about -0.693147. A reading of "0,5" that yielded
    // 0 would instead raise the zero guard's box.
    s.press("CE 30 sin ln");
    EXPECT_EQ(s.window.display, "-0.693147180559945");
    EXPECT_EQ(s.panel(2), "-0,693147180559945");
    EXPECT_TRUE(s.window.boxes.empty());
    // CE restarts from 0.5 again. The cotangent of half a degree is about 114.589, far from any
    // result that a zero argument could produce.
    s.press("CE 30 sin ctg");
    EXPECT_EQ(s.window.display, "114.58865012931");
}

// The trigonometric keys take the exact number behind the display. The square of 4161192 shows
// in full; the square of 41611923 has 16 digits, and its 15 shown are a whole degree away from
// it, which changes every trigonometric figure.
TEST(Functions, TrigonometricKeysTakeTheExactArgument) {
    // Each row gives the digits typed, the same number as an int, and whether the displayed square
    // differs from the exact one.
    const struct {
        const char* typed;
        int root;
        bool shownRounded;
    } rows[] = {{"4161192", 4161192, false}, {"41611923", 41611923, true}};
    for (const auto& row : rows) {
        // The square is formed in Decimal, because 41611923 squared, about 1.73e15, would overflow
        // int arithmetic.
        const Decimal square = Decimal(row.root) * row.root;
        for (Control key : {Control::przycisksinus, Control::przyciskcosinus, Control::przycisktg,
                            Control::przyciskctg}) {
            // A fresh Session for every key, so each function acts on the same squared entry and
            // not on the previous key's result.
            Session s;
            s.press(std::string("CE ") + row.typed + " x2");
            // The entry keeps the exact square even when the display has had to round it.
            ASSERT_EQ(entryOf(s.engine()).value(), square) << row.typed;
            // The value a reader of the display text would get, to contrast with the exact one.
            const Decimal shown = lenientReading(s.window.display, ".");
            // Guards the row's flag against reality, so the second row really exercises a rounded
            // display.
            ASSERT_EQ(!(shown == square), row.shownRounded) << s.window.display;
            // The expected text comes from the same function table the key uses, so no digits are
            // hard-coded here.
            const auto function = functionKeyFor(*commandOf(key))->function;
            const std::string expected = plainForm(function(square), ".");
            if (row.shownRounded) {
                // The case tells the exact argument from the shown one.
                ASSERT_NE(expected, plainForm(function(shown), ".")) << controlName(key);
            }
            // Clicks the control directly, going through the front end as a mouse click would.
            s.front.click(key);
            EXPECT_EQ(s.window.display, expected) << row.typed << " " << controlName(key);
            // On success the result panel shows the same text as the display, because the
            // separator here is ".".
            EXPECT_EQ(s.panel(2), expected) << row.typed << " " << controlName(key);
            EXPECT_TRUE(s.window.boxes.empty());
        }
    }
}

TEST(Functions, ZeroGuardSetsNewNumberAndNothingElse) {
    Session s;
    // Leaves 0 as the entry, with 5 and an addition pending.
    s.press("CE 5 + 0");
    // The logarithm of zero is refused by the zero guard.
    s.press("log");
    EXPECT_TRUE(entryOf(s.engine()).startsNew());
    EXPECT_EQ(chainOf(s.engine()).state().firstOperand, 5);
    EXPECT_EQ(chainOf(s.engine()).state().pending, kAddition);
}

TEST(Functions, NegativeRootStoresNothing) {
    Session s;
    // -4 is refused by the root while 5 + stays pending.
    s.press("CE 5 + 4 +/- sqr");
    EXPECT_EQ(chainOf(s.engine()).state().firstOperand, 5);
    EXPECT_EQ(chainOf(s.engine()).state().pending, kAddition);
    // The refused number stays on the display; the next digit starts a new one.
    EXPECT_TRUE(entryOf(s.engine()).startsNew());
    EXPECT_EQ(s.panel(1), "5");
    // The pending addition then takes the newly typed 4: 5 + 4 = 9.
    s.press("4 =");
    EXPECT_EQ(s.window.display, " 9");
}

TEST(Functions, NegativeLogarithmChangesNothing) {
    for (const char* key : {"log", "ln"}) {
        Session s;
        // Leaves -3 as the entry, with 7 and a subtraction pending.
        s.press("CE 7 - 3 +/-");
        s.press(key);
        EXPECT_EQ(chainOf(s.engine()).state().firstOperand, 7) << key;
        EXPECT_EQ(chainOf(s.engine()).state().pending, kSubtraction) << key;
        // Each refused key still marks the entry so the next digit starts afresh.
        EXPECT_TRUE(entryOf(s.engine()).startsNew()) << key;
        EXPECT_EQ(s.window.display, "-3") << key;
        EXPECT_EQ(s.panel(1), "7") << key;
        EXPECT_EQ(s.panel(3), "odejmowanie") << key;
    }
}

TEST(Functions, EveryKeyLeavesThePendingCalculationAlone) {
    // All nine function keys, each in its own Session after "5 + 3".
    for (const char* key : {"x2", "x3", "sqr", "sin", "cos", "tg", "ctg", "log", "ln"}) {
        Session s;
        s.press("CE 5 + 3");
        s.press(key);
        const Chain::State& chain = chainOf(s.engine()).state();
        EXPECT_EQ(chain.firstOperand, 5) << key;
        EXPECT_EQ(chain.pending, kAddition) << key;
        // A total of 0 shows that no key ran the pending addition.
        EXPECT_EQ(chain.total, 0) << key;
        EXPECT_EQ(s.panel(1), "5") << key;
        EXPECT_TRUE(entryOf(s.engine()).startsNew()) << key;
        // The function's result counts as a newly entered number for the pending operator.
        EXPECT_TRUE(entryOf(s.engine()).hasNewNumber()) << key;
    }
}

TEST(Functions, ResultOutOfRangeChangesNothing) {
    Session s;
    // 1 followed by 200 zeros, that is 10^200, which the keys alone cannot type.
    const std::string huge = "1" + std::string(200, '0');
    s.press("CE");
    ASSERT_TRUE(s.paste(huge));  // longer than the keys type
    // The square would be 10^400, out of range. The display keeps the entry and a critical box
    // appears.
    s.press("x2");
    EXPECT_EQ(s.window.display, " 1E+200");
    EXPECT_EQ(s.panel(1), "");
    EXPECT_EQ(chainOf(s.engine()).state().firstOperand, 0);
    ASSERT_EQ(s.window.boxes.size(), 1u);
    EXPECT_EQ(s.window.boxes[0].icon, Icon::Critical);
    // The cube fails in the same way, adding one box.
    s.press("x3");
    EXPECT_EQ(s.window.boxes.size(), 2u);
    // The root of 10^200 is 10^100, within range, so no box is added.
    s.press("sqr");  // the root of a large number is fine
    EXPECT_EQ(s.window.display, "1E+100");
    // The largest angles are brought below 360 degrees exactly, never through an overflow.
    s.press("CE");
    // 10^308 as an angle.
    ASSERT_TRUE(s.paste("1" + std::string(308, '0')));
    s.press("sin");
    // The box count stays 2 and panel 3 names sinus, so the sine succeeded without a range error.
    EXPECT_EQ(s.window.boxes.size(), 2u);
    EXPECT_EQ(s.panel(3), "sinus");
}

}  // namespace
}  // namespace rachomat::test
