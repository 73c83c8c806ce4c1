#pragma once

#include <string>
#include <vector>

// Everyday calculations with the answers a desk calculator gives, as one table that the logic
// tests, the replay tool's tests and the real window's tests all run. Each case starts after CE;
// keys are written as keyNames() reads them ("tape" chooses a fresh tape file).
namespace rachomat::test {

struct DeskCase {
    const char* name;
    const char* separator;
    const char* keys;
    const char* display;
    const char* memory;  // status panels 1 to 3
    const char* result;
    const char* operation;
    std::vector<std::string> boxes;
    std::vector<std::string> tape;  // lines of the tape file, without their CR LF
};

inline const std::string kDivisionByZero = "Dzielenie przez zero";
inline const std::string kOutOfRange =
    "Liczba poza zakresem kalkulatora (największa to około 1,8E+308). "
    "Działanie nie zostało wykonane, nic nie zostało zmienione.";

inline const std::vector<DeskCase>& deskCases() {
    static const std::vector<DeskCase> cases = {
        // Chains left to right; = after a chain.
        {"PricesAdded",
         ".",
         "12.50 + 7.99 + 3.20 + 10 =",
         " 33.69",
         "0",
         "33.69",
         "dodawanie",
         {},
         {}},
        {"ChainedSubtraction", ".", "7 - 2 - 1 =", " 4", "0", "4", "odejmowanie", {}, {}},
        {"ChainedProduct", ".", "2 * 3 * 4 *", " 24", "24", "", "mnozenie", {}, {}},
        {"ProductFinishedByEquals", ".", "2 * 3 * 4 =", " 24", "6", "24", "mnozenie", {}, {}},
        {"ChainedQuotient", ".", "100 / 2 / 5 =", " 10", "50", "10", "dzielenie", {}, {}},
        {"SumThenProduct", ".", "2 + 3 * 4 =", " 20", "5", "20", "mnozenie", {}, {}},
        {"DifferenceThenSum", ".", "10 - 3 + 2 =", " 9", "7", "9", "dodawanie", {}, {}},
        {"QuotientThenDifference",
         ".",
         "7.5 / 3 - 1 =",
         " 1.5",
         "2.5",
         "1.5",
         "odejmowanie",
         {},
         {}},
        {"OperatorReplaced", ".", "2 + * 3 =", " 6", "2", "6", "mnozenie", {}, {}},
        {"SameOperatorTwice", ".", "2 + + 3 =", " 5", "2", "5", "dodawanie", {}, {}},
        {"EqualsAfterChainedStep", ".", "2 + 3 + =", " 10", "0", "10", "dodawanie", {}, {}},
        {"EqualsRightAfterOperator", ".", "5 + =", " 10", "5", "10", "dodawanie", {}, {}},
        // A finished calculation: its result stays on the display and starts nothing by itself.
        {"EqualsTwice", ".", "2 + 3 = =", " 5", "2", "5", "dodawanie", {}, {}},
        {"NewChainAfterEquals", ".", "2 + 3 = 1 + 1 +", " 2", "0", "5", "dodawanie", {}, {}},
        {"NewSumAfterEquals", ".", "2 + 3 = 1 + 1 =", " 2", "1", "2", "dodawanie", {}, {}},
        {"ResultGoesOnInChain", ".", "2 + 3 = + 1 +", " 6", "0", "5", "dodawanie", {}, {}},
        {"ResultGoesOnInProduct", ".", "2 + 3 = * 4 =", " 20", "5", "20", "mnozenie", {}, {}},
        {"EqualsOnNewNumber", ".", "2 + 3 = 9 =", " 9", "2", "9", "dodawanie", {}, {}},
        {"ZeroResult", ".", "7 - 7 =", " 0", "7", "0", "odejmowanie", {}, {}},
        {"EqualsWithNothingPending", ".", "5 =", " 5", "", "5", "", {}, {}},
        {"EqualsOnZero", ".", "=", " 0", "", "0", "", {}, {}},
        {"HalfWithLeadingZero", ".", "1 / 2 =", " 0.5", "1", "0.5", "dzielenie", {}, {}},
        {"NegativeHalfWithLeadingZero",
         ".",
         "1 - 1.5 =",
         "-0.5",
         "1",
         "-0.5",
         "odejmowanie",
         {},
         {}},
        // Percent finishes the calculation.
        {"PercentOfSumThenEquals", ".", "200 + 10 % =", " 220", "200", "220", "procent", {}, {}},
        {"PercentOfProductThenEquals", ".", "200 * 10 % =", " 20", "200", "20", "procent", {}, {}},
        {"PercentThenNewSum", ".", "50 + 10 % + 5 =", " 60", "55", "60", "dodawanie", {}, {}},
        {"PercentCommaSeparator",
         ",",
         "1234.56 * 23 % =",
         " 283.9488",
         "1234,56",
         "283,9488",
         "procent",
         {},
         {}},
        // Division by zero keeps the division pending with the zero shown.
        {"DivisionByZeroAtEquals",
         ".",
         "6 / 0 =",
         "0",
         "6",
         "",
         "dzielenie",
         {kDivisionByZero},
         {}},
        {"DivisionByZeroThenDivisor",
         ".",
         "6 / 0 = 2 =",
         " 3",
         "6",
         "3",
         "dzielenie",
         {kDivisionByZero},
         {}},
        {"DivisionByZeroInChain",
         ".",
         "8 / 0 / 2 =",
         " 4",
         "8",
         "4",
         "dzielenie",
         {kDivisionByZero},
         {}},
        {"DivisionByZeroWhenSwitching",
         ".",
         "8 / 0 + 2 =",
         " 4",
         "8",
         "4",
         "dzielenie",
         {kDivisionByZero},
         {}},
        // Function keys work on the number shown, which becomes the next operand.
        {"SquareAsOperand", ".", "5 + 3 x2 =", " 14", "5", "14", "potegowanie 2", {}, {}},
        {"CubeAsOperand", ".", "5 + 3 x3 =", " 32", "5", "32", "potegowanie 3", {}, {}},
        {"RootAsOperand", ".", "5 + 9 sqr =", " 8", "5", "8", "pierwiastek", {}, {}},
        {"RootThenChain", ".", "2 + 9 sqr + 1 =", " 6", "0", "6", "dodawanie", {}, {}},
        // The decimal point starts a new number like a digit.
        {"PointFirst", ".", ". 5", "0.5", "", "", "", {}, {}},
        {"PointAfterOperator", ".", "2 + . 5 =", " 2.5", "2", "2.5", "dodawanie", {}, {}},
        {"PointAfterEquals", ".", "2 + 3 = . 5", "0.5", "2", "5", "dodawanie", {}, {}},
        {"DigitAfterStatisticsFigure",
         ".",
         "Check2 5 ZATW 7 srednia 3",
         "3",
         " ",
         "5",
         "srednia",
         {},
         {}},
        // Angles in exact degrees.
        {"Sine180", ".", "180 sin", "0", "", "0", "sinus", {}, {}},
        {"Cosine90", ".", "90 cos", "0", "", "0", "cosinus", {}, {}},
        {"Sine720", ".", "720 sin", "0", "", "0", "sinus", {}, {}},
        {"SineMinus90", ".", "90 +/- sin", "-1", "", "-1", "sinus", {}, {}},
        {"Sine150", ".", "150 sin", "0.5", "", "0.5", "sinus", {}, {}},
        {"Cosine60", ".", "60 cos", "0.5", "", "0.5", "cosinus", {}, {}},
        {"Tangent45", ".", "45 tg", "1", "", "1", "tangens", {}, {}},
        {"Tangent135", ".", "135 tg", "-1", "", "-1", "tangens", {}, {}},
        {"Cotangent90", ".", "90 ctg", "0", "", "0", "cotangens", {}, {}},
        {"Tangent90Refused", ".", "90 tg", "90", "", "", "", {kOutOfRange}, {}},
        // The tape: every operation's line, whether statistics mode is on or not.
        {"TapeChainedProduct",
         ".",
         "tape 2 * 3 * 4 *",
         " 24",
         "24",
         "",
         "mnozenie",
         {},
         {" 2 * 3 suma koncowa= 6", " 6 * 4 suma koncowa= 24"}},
        {"TapeProduct", ".", "tape 3 * 4 =", " 12", "3", "12", "mnozenie", {}, {" 3 *  4 =  12"}},
        {"TapeProductInStatisticsMode",
         ".",
         "Check2 tape 3 * 4 =",
         " 12",
         "3",
         "12",
         "mnozenie",
         {},
         {" 3 *  4 =  12"}},
        {"NoTapeInStatisticsMode", ".", "Check2 3 * 4 =", " 12", "3", "12", "mnozenie", {}, {}},
        {"TapeSumAfterChain",
         ".",
         "tape 2 + 3 + 4 =",
         " 9",
         "0",
         "9",
         "dodawanie",
         {},
         {" 2 + 3 suma koncowa= 5", " 5 +  4 =  9"}},
    };
    return cases;
}

}  // namespace rachomat::test
