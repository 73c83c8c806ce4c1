#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace rachomat {
namespace {

struct FormCase {
    const char* name;
    double value;
    const char* signedText;
    const char* plainDot;
    const char* plainComma;
};

class Forms : public testing::TestWithParam<FormCase> {};

TEST_P(Forms, WriteNumber) {
    const FormCase& c = GetParam();
    EXPECT_EQ(signedForm(c.value), c.signedText);
    EXPECT_EQ(plainForm(c.value, "."), c.plainDot);
    EXPECT_EQ(plainForm(c.value, ","), c.plainComma);
}

TEST_P(Forms, EveryWrittenNumberReadsBackLeniently) {
    const FormCase& c = GetParam();
    const double expected = lenientReading(c.signedText, ".");
    EXPECT_EQ(lenientReading(c.plainDot, "."), expected);
    EXPECT_EQ(lenientReading(c.plainComma, ","), expected);
    // Fifteen significant digits: the text may round, but never by more than that.
    EXPECT_NEAR(expected, c.value, std::fabs(c.value) * 1e-14);
}

INSTANTIATE_TEST_SUITE_P(
    NumberTexts, Forms,
    testing::Values(FormCase{"Zero", 0.0, " 0", "0", "0"},
                    FormCase{"NegativeZero", -0.0, " 0", "0", "0"},
                    FormCase{"Five", 5.0, " 5", "5", "5"},
                    FormCase{"MinusFive", -5.0, "-5", "-5", "-5"},
                    FormCase{"Half", 0.5, " .5", "0.5", "0,5"},
                    FormCase{"MinusQuarter", -0.25, "-.25", "-0.25", "-0,25"},
                    FormCase{"TwoAndHalf", 2.5, " 2.5", "2.5", "2,5"},
                    FormCase{"OneThird", 1.0 / 3, " .333333333333333", "0.333333333333333",
                             "0,333333333333333"},
                    FormCase{"TwoThirdsRoundsUp", 2.0 / 3, " .666666666666667", "0.666666666666667",
                             "0,666666666666667"},
                    FormCase{"TangentOf45", 0.99999999999999833, " .999999999999998",
                             "0.999999999999998", "0,999999999999998"},
                    FormCase{"RoundsToOne", 0.99999999999999999, " 1", "1", "1"},
                    FormCase{"LargestPlain", 999999999999999.0, " 999999999999999",
                             "999999999999999", "999999999999999"},
                    FormCase{"RoundsIntoExponent", 999999999999999.9, " 1E+15", "1E+15", "1E+15"},
                    FormCase{"TenToThe16", 1e16, " 1E+16", "1E+16", "1E+16"},
                    FormCase{"Mantissa", 1.25e20, " 1.25E+20", "1.25E+20", "1,25E+20"},
                    FormCase{"SineOf180", 3.2310891488651735e-15, " 3.23108914886517E-15",
                             "3.23108914886517E-15", "3,23108914886517E-15"},
                    FormCase{"SmallestPlain", 0.0001, " .0001", "0.0001", "0,0001"},
                    FormCase{"BelowSmallestPlain", 0.00001, " 1E-05", "1E-05", "1E-05"},
                    FormCase{"NegativeSmall", -3.2e-15, "-3.2E-15", "-3.2E-15", "-3,2E-15"},
                    FormCase{"ThreeDigitExponent", 1.5e300, " 1.5E+300", "1.5E+300", "1,5E+300"},
                    FormCase{"Denormal", 4.9406564584124654e-324, " 4.94065645841247E-324",
                             "4.94065645841247E-324", "4,94065645841247E-324"},
                    FormCase{"IntegerWithZeros", 1200.0, " 1200", "1200", "1200"},
                    FormCase{"Fifteen", 123456.789012345, " 123456.789012345", "123456.789012345",
                             "123456,789012345"}),
    [](const auto& info) { return std::string(info.param.name); });

// DBL_MAX rounded to 15 digits is larger than DBL_MAX, so its text reads back as infinity;
// that is the one case the round trip above does not cover.
TEST(NumberTexts, RoundedLargestRealReadsAsOutOfRange) {
    EXPECT_EQ(signedForm(DBL_MAX), " 1.79769313486232E+308");
    EXPECT_EQ(plainForm(-DBL_MAX, ","), "-1,79769313486232E+308");
    EXPECT_TRUE(std::isinf(lenientReading(signedForm(DBL_MAX), ".")));
}

struct ReadCase {
    const char* text;
    const char* separator;
    double lenient;
};

class Lenient : public testing::TestWithParam<ReadCase> {};

TEST_P(Lenient, Reads) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(lenientReading(c.text, c.separator), c.lenient) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    StopRules, Lenient,
    testing::Values(ReadCase{" 5", ".", 5}, ReadCase{"0 .5", ".", 0.5},
                    ReadCase{"12.5.3", ".", 12.5}, ReadCase{"", ".", 0}, ReadCase{".", ".", 0},
                    ReadCase{"0-.5", ".", 0}, ReadCase{"-7", ".", -7}, ReadCase{"1E+16", ".", 1e16},
                    ReadCase{"0 0", ".", 0}, ReadCase{" 53", ".", 53}, ReadCase{"- 7", ".", -7},
                    ReadCase{"+7", ".", 7}, ReadCase{"2.", ".", 2}, ReadCase{" .5", ".", 0.5},
                    ReadCase{"1 2 3", ".", 123}, ReadCase{"5abc", ".", 5}, ReadCase{"abc5", ".", 0},
                    ReadCase{"1e", ".", 1}, ReadCase{"1e+", ".", 1},
                    ReadCase{"2.5e-3", ".", 0.0025}, ReadCase{"1E 2", ".", 100},
                    ReadCase{"0,5", ".", 0}, ReadCase{"0,5", ",", 0.5}, ReadCase{" .5", ",", 0.5},
                    ReadCase{"1,5.3", ",", 1.5}, ReadCase{"1.5,3", ",", 1.5},
                    ReadCase{"-3,2E-15", ",", -3.2e-15}, ReadCase{"0 ,5", ",", 0.5},
                    ReadCase{"1e-400", ".", 0}, ReadCase{"-1e-400", ".", 0}));

TEST(NumberTexts, LenientReadingOfNumbersOutOfRangeIsInfinite) {
    EXPECT_EQ(lenientReading("1e400", "."), HUGE_VAL);
    EXPECT_EQ(lenientReading("-1e400", "."), -HUGE_VAL);
    EXPECT_EQ(lenientReading(std::string(400, '9'), "."), HUGE_VAL);
    EXPECT_EQ(lenientReading("0." + std::string(400, '0') + "1", "."), 0.0);
    EXPECT_EQ(lenientReading("1e99999999999999999999999", "."), HUGE_VAL);
    // Many digits that still fit.
    EXPECT_DOUBLE_EQ(lenientReading("1" + std::string(300, '0'), "."), 1e300);
}

struct StrictCase {
    const char* text;
    const char* separator;
    bool ok;
    double value;
};

class Strict : public testing::TestWithParam<StrictCase> {};

TEST_P(Strict, Reads) {
    const StrictCase& c = GetParam();
    const auto value = strictReading(c.text, c.separator);
    ASSERT_EQ(value.has_value(), c.ok) << '"' << c.text << '"';
    if (c.ok) {
        EXPECT_EQ(*value, c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    StopRules, Strict,
    testing::Values(StrictCase{" 10", ".", true, 10}, StrictCase{"10 ", ".", true, 10},
                    StrictCase{"-2.5", ".", true, -2.5}, StrictCase{"+3", ".", true, 3},
                    StrictCase{" .5", ".", true, 0.5}, StrictCase{"5.", ".", true, 5},
                    StrictCase{"1E+16", ".", true, 1e16}, StrictCase{"2,5", ",", true, 2.5},
                    StrictCase{"0", ".", true, 0}, StrictCase{"0 .5", ".", false, 0},
                    StrictCase{"0 0", ".", false, 0}, StrictCase{"", ".", false, 0},
                    StrictCase{"   ", ".", false, 0}, StrictCase{".", ".", false, 0},
                    StrictCase{"-", ".", false, 0}, StrictCase{"2.5", ",", false, 0},
                    StrictCase{" .5", ",", false, 0}, StrictCase{"1e", ".", false, 0},
                    StrictCase{"1e+", ".", false, 0}, StrictCase{"12.5.3", ".", false, 0},
                    StrictCase{"5abc", ".", false, 0}, StrictCase{"1,000", ".", false, 0}));

TEST(NumberTexts, StrictReadingOutOfRange) {
    EXPECT_EQ(strictReading("1e400", "."), HUGE_VAL);
    EXPECT_EQ(strictReading("1e-400", "."), 0.0);
}

}  // namespace
}  // namespace rachomat
