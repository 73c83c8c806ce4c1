#include "core/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/formats.h"
#include "functions/function_keys.h"
#include "tests/decimal_print.h"

namespace rachomat {
namespace {

using test::D;

std::string digitsOf(const Decimal& x) {
    const Decimal::Digits d = x.digits();
    return (d.negative ? "-" : "") + d.coefficient + "E" + std::to_string(d.exponent);
}

// Amounts in grosze: the binary tails of doubles are gone.
TEST(Decimal, ArithmeticOnAmountsIsExact) {
    EXPECT_EQ(Decimal(100) - D("99.99"), D("0.01"));
    EXPECT_EQ(D("10.10") - Decimal(10), D("0.1"));
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    EXPECT_EQ(D("1.1") * D("1.1"), D("1.21"));
    EXPECT_EQ(D("1234.56") - Decimal(1234), D("0.56"));
    EXPECT_EQ(D("19.99") * 3, D("59.97"));
    EXPECT_EQ(D("59.97") / 3, D("19.99"));
    // The cohort is kept as the operations leave it; values compare by value.
    EXPECT_EQ(digitsOf(D("10.10") - Decimal(10)), "10E-2");
    EXPECT_EQ(D("0.50"), D("0.5"));
}

// Results that need more than 34 digits are rounded half to even, once.
TEST(Decimal, QuotientsRoundToThirtyFourDigits) {
    EXPECT_EQ(digitsOf(Decimal(1) / 3), "3333333333333333333333333333333333E-34");
    EXPECT_EQ(digitsOf(Decimal(2) / 3), "6666666666666666666666666666666667E-34");
    EXPECT_EQ(Decimal(1) / 3 * 3, D("0.9999999999999999999999999999999999"));
    EXPECT_EQ(digitsOf(D("1234567890123456789012345678901234") + D("0.5")),
              "1234567890123456789012345678901234E0");  // a tie goes to the even digit
    EXPECT_EQ(digitsOf(D("1234567890123456789012345678901235") + D("0.5")),
              "1234567890123456789012345678901236E0");
}

TEST(Decimal, ReadingKeepsWhatItCanHold) {
    EXPECT_EQ(digitsOf(D("-0.00125")), "-125E-5");
    EXPECT_EQ(digitsOf(D("+.5e3")), "5E2");
    EXPECT_EQ(digitsOf(D("000120")), "120E0");
    EXPECT_EQ(digitsOf(D("0")), "0E0");
    EXPECT_EQ(digitsOf(D("")), "0E0");
    // Digits beyond the 34th decide the rounding, however far they are: below a half, a tie
    // (to even), above a half.
    const std::string one = "1" + std::string(33, '0');
    EXPECT_EQ(digitsOf(D(one + "4" + std::string(100, '9'))), one + "E101");
    EXPECT_EQ(digitsOf(D(one + "5" + std::string(100, '0'))), one + "E101");
    EXPECT_EQ(digitsOf(D(one + "5" + std::string(100, '0') + "1")),
              "1" + std::string(32, '0') + "1E102");
    // Exponents past the format: infinite or zero, never a wrapped-round number.
    EXPECT_FALSE(D("1e99999999999999999999").isFinite());
    EXPECT_TRUE(D("-1e99999999999999999999").isNegative());
    EXPECT_TRUE(D("1e-99999999999999999999").isZero());
}

TEST(Decimal, SignsAndSpecialValues) {
    EXPECT_FALSE(D("-0").isNegative());
    EXPECT_TRUE(D("-0").isZero());
    EXPECT_EQ(D("-0"), Decimal());
    EXPECT_TRUE((-D("2")).isNegative());
    EXPECT_EQ(D("-2.5").abs(), D("2.5"));
    EXPECT_TRUE(Decimal::notANumber().isNaN());
    EXPECT_FALSE(Decimal::notANumber().isFinite());
    EXPECT_FALSE(Decimal::notANumber() == Decimal::notANumber());
    EXPECT_FALSE((Decimal(1) / 0).isFinite());
    EXPECT_TRUE((Decimal() / 0).isNaN());
    EXPECT_TRUE(D("-1") < D("-0.5"));
    EXPECT_TRUE(D("1E-6000") > Decimal());
    EXPECT_TRUE(D("1E300") * D("1E300") > largestNumber());  // no overflow in the format
}

TEST(Decimal, DoublesComeAsTheirShortestDecimal) {
    EXPECT_EQ(Decimal::fromDouble(0.1), D("0.1"));
    EXPECT_EQ(Decimal::fromDouble(-2.5e-300), D("-2.5e-300"));
    EXPECT_EQ(Decimal::fromDouble(1.0 / 3), D("0.3333333333333333"));
    EXPECT_EQ(D("0.1").toDouble(), 0.1);
    EXPECT_EQ(D("1E400").toDouble(), HUGE_VAL);
}

// The range a person is promised is the doubles': up to about 1.8E+308.
TEST(Decimal, RangeOfTheCalculator) {
    EXPECT_TRUE(inRange(D("1.7976931348623157E308")));
    EXPECT_TRUE(inRange(D("-1.7976931348623157E308")));
    EXPECT_FALSE(inRange(D("1.7976931348623158E308")));
    EXPECT_FALSE(inRange(D("-1E309")));
    EXPECT_TRUE(inRange(D("1E-400")));  // below the doubles, kept as a decimal
    EXPECT_FALSE(inRange(Decimal::notANumber()));
    EXPECT_THROW(checked(D("2E308")), OutOfRange);
    EXPECT_EQ(checked(D("2E307")), D("2E307"));
}

TEST(Decimal, RemainderIsExact) {
    EXPECT_EQ(D("370.5").remainder(360), D("10.5"));
    EXPECT_EQ(D("-370.5").remainder(360), D("-10.5"));
    EXPECT_EQ(D("1E300").remainder(360), Decimal(280));
    EXPECT_EQ(D("1E20").remainder(360), Decimal(280));
    EXPECT_EQ(D("0.000000000000000000001").remainder(360), D("1E-21"));
}

// Rounding to a number of places: the magnitude goes half up, up or down, so the sign never
// changes the direction; a value with no more places keeps its digits, and zero has no sign.
TEST(Decimal, RoundedToPlaces) {
    const struct {
        const char* value;
        int places;
        Rounding rounding;
        const char* digits;
    } rows[] = {
        {"0.445", 2, Rounding::HalfUp, "45E-2"},
        {"0.4449999", 2, Rounding::HalfUp, "44E-2"},
        {"-0.125", 2, Rounding::HalfUp, "-13E-2"},
        {"0.441", 2, Rounding::Up, "45E-2"},
        {"-0.441", 2, Rounding::Up, "-45E-2"},
        {"0.449", 2, Rounding::Down, "44E-2"},
        {"-0.449", 2, Rounding::Down, "-44E-2"},
        {"2.5", 0, Rounding::HalfUp, "3E0"},
        {"2.5", 0, Rounding::Down, "2E0"},
        {"9.9996", 3, Rounding::HalfUp, "10000E-3"},
        {"0.3333333333333333333333333333333333", 4, Rounding::Up, "3334E-4"},
        // Nothing to round: the value as it is, its trailing zeros too.
        {"12.5", 2, Rounding::Up, "125E-1"},
        {"12.50", 2, Rounding::Down, "1250E-2"},
        {"1234567890123456789012345678901234", 2, Rounding::HalfUp,
         "1234567890123456789012345678901234E0"},
        {"1E300", 4, Rounding::Up, "1E300"},
        // Rounded to zero: zero, not a negative zero.
        {"-0.004", 2, Rounding::HalfUp, "0E0"},
        {"-0.004", 2, Rounding::Down, "0E0"},
        {"-0.004", 2, Rounding::Up, "-1E-2"},
    };
    for (const auto& row : rows) {
        const Decimal r = D(row.value).rounded(row.places, row.rounding);
        EXPECT_EQ(digitsOf(r), row.digits)
            << row.value << " to " << row.places << " places " << wordOf(row.rounding);
    }
    EXPECT_TRUE(Decimal::notANumber().rounded(2, Rounding::HalfUp).isNaN());
    EXPECT_FALSE(D("-1E7000").rounded(2, Rounding::Up).isFinite());
}

// The square root is correctly rounded, so exact squares have exact roots.
TEST(Decimal, SquareRoot) {
    EXPECT_EQ(sqrt(D("2.25")), D("1.5"));
    EXPECT_EQ(sqrt(D("0.0001")), D("0.01"));
    EXPECT_EQ(sqrt(D("152415787532388367501905199875019052100")), D("12345678901234567890"));
    EXPECT_EQ(digitsOf(sqrt(Decimal(2))), "1414213562373095048801688724209698E-33");
    EXPECT_TRUE(sqrt(Decimal(-1)).isNaN());
}

// Logarithms of powers of ten are their exponents exactly; others are right to 33 digits.
TEST(Decimal, Logarithms) {
    EXPECT_EQ(log10(Decimal(1000)), Decimal(3));
    EXPECT_EQ(log10(D("0.001")), Decimal(-3));
    EXPECT_EQ(log10(D("1E300")), Decimal(300));
    EXPECT_EQ(log10(Decimal(1)), Decimal());
    EXPECT_LE((log10(Decimal(8)) - D("0.9030899869919435856412166841734790")).abs(), D("2E-33"));
    EXPECT_LE((ln(Decimal(2)) - D("0.6931471805599453094172321214581766")).abs(), D("2E-33"));
    EXPECT_EQ(ln(Decimal(1)), Decimal());
    EXPECT_FALSE(ln(Decimal()).isFinite());
}

// The function keys in degrees: the angle is reduced exactly, the exact values stay exact, and
// every other value is right to far more than the 15 digits shown.
TEST(Decimal, TrigonometryInDegrees) {
    const auto f = [](Command key, const Decimal& x) { return functionKeyFor(key)->function(x); };
    const Command sine = Command::Sine;
    const Command cosine = Command::Cosine;
    const Command tangent = Command::Tangent;
    const Command cotangent = Command::Cotangent;
    for (const Decimal turns :
         {Decimal(), Decimal(360), Decimal(-720), D("1E20") - 280, D("3.6E30")}) {
        SCOPED_TRACE(digitsOf(turns));
        EXPECT_EQ(f(sine, turns + 30), D("0.5"));
        EXPECT_EQ(f(sine, turns + 150), D("0.5"));
        EXPECT_EQ(f(sine, turns + 210), D("-0.5"));
        EXPECT_EQ(f(sine, turns + 330), D("-0.5"));
        EXPECT_EQ(f(sine, turns + 90), Decimal(1));
        EXPECT_EQ(f(sine, turns + 180), Decimal());
        EXPECT_EQ(f(cosine, turns + 60), D("0.5"));
        EXPECT_EQ(f(cosine, turns + 120), D("-0.5"));
        EXPECT_EQ(f(cosine, turns + 240), D("-0.5"));
        EXPECT_EQ(f(cosine, turns + 300), D("0.5"));
        EXPECT_EQ(f(cosine, turns + 270), Decimal());
        EXPECT_EQ(f(tangent, turns + 45), Decimal(1));
        EXPECT_EQ(f(tangent, turns + 135), Decimal(-1));
        EXPECT_EQ(f(tangent, turns + 225), Decimal(1));
        EXPECT_EQ(f(tangent, turns + 315), Decimal(-1));
        EXPECT_EQ(f(cotangent, turns + 45), Decimal(1));
        EXPECT_EQ(f(cotangent, turns + 135), Decimal(-1));
        EXPECT_TRUE(f(tangent, turns + 90).isNaN());
        EXPECT_TRUE(f(tangent, turns + 270).isNaN());
        EXPECT_TRUE(f(cotangent, turns + 180).isNaN());
    }
    EXPECT_EQ(f(sine, Decimal(-30)), D("-0.5"));
    // sin 1°, cos 1°, tg 1° to 33 digits, and a tiny angle.
    const Decimal close = D("1E-30");
    EXPECT_LE((f(sine, Decimal(1)) - D("0.01745240643728351281941897851631619")).abs(), close);
    EXPECT_LE((f(cosine, Decimal(1)) - D("0.9998476951563912391570115588139148")).abs(), close);
    EXPECT_LE((f(tangent, Decimal(1)) - D("0.01745506492821758576512889521973608")).abs(), close);
    EXPECT_LE((f(sine, D("1E-20")) - D("1.745329251994329576923690768488613E-22")).abs(),
              D("1E-52"));
}

}  // namespace
}  // namespace rachomat
