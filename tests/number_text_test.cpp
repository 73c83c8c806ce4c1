#include "core/number_text.h"

#include <gtest/gtest.h>

#include <string>

#include "core/formats.h"
#include "tests/decimal_print.h"

namespace rachomat {
namespace {

using test::D;

struct FormCase {
    const char* name;
    const char* value;  // exactly as a decimal
    const char* signedText;
    const char* plainDot;
    const char* plainComma;
};

class Forms : public testing::TestWithParam<FormCase> {};

TEST_P(Forms, WriteNumber) {
    const FormCase& c = GetParam();
    EXPECT_EQ(signedForm(D(c.value)), c.signedText);
    EXPECT_EQ(plainForm(D(c.value), "."), c.plainDot);
    EXPECT_EQ(plainForm(D(c.value), ","), c.plainComma);
}

TEST_P(Forms, EveryWrittenNumberReadsBackLeniently) {
    const FormCase& c = GetParam();
    const Decimal expected = lenientReading(c.signedText, ".");
    EXPECT_EQ(lenientReading(c.plainDot, "."), expected);
    EXPECT_EQ(lenientReading(c.plainComma, ","), expected);
    // Fifteen significant digits: the text may round, by half a unit of the 15th digit at most.
    EXPECT_LE((expected - D(c.value)).abs(), D(c.value).abs() * D("5E-15"));
}

INSTANTIATE_TEST_SUITE_P(
    NumberTexts, Forms,
    testing::Values(FormCase{"Zero", "0", " 0", "0", "0"},
                    FormCase{"NegativeZero", "-0", " 0", "0", "0"},
                    FormCase{"ZeroWithAnExponent", "0E-30", " 0", "0", "0"},
                    FormCase{"Five", "5", " 5", "5", "5"},
                    FormCase{"MinusFive", "-5", "-5", "-5", "-5"},
                    FormCase{"Half", "0.5", " .5", "0.5", "0,5"},
                    FormCase{"HalfWithTrailingZeros", "0.5000", " .5", "0.5", "0,5"},
                    FormCase{"MinusQuarter", "-0.25", "-.25", "-0.25", "-0,25"},
                    FormCase{"TwoAndHalf", "2.5", " 2.5", "2.5", "2,5"},
                    FormCase{"Grosz", "0.01", " .01", "0.01", "0,01"},
                    FormCase{"OneThird", "0.3333333333333333333333333333333333", " .333333333333333",
                             "0.333333333333333", "0,333333333333333"},
                    FormCase{"TwoThirdsRoundsUp", "0.6666666666666666666666666666666667",
                             " .666666666666667", "0.666666666666667", "0,666666666666667"},
                    // Half a unit of the 15th digit goes away from zero, as a person rounds.
                    FormCase{"HalfGoesUp", "2.000000000000025", " 2.00000000000003",
                             "2.00000000000003", "2,00000000000003"},
                    FormCase{"NegativeHalfGoesDown", "-2.000000000000025", "-2.00000000000003",
                             "-2.00000000000003", "-2,00000000000003"},
                    FormCase{"BelowHalfStays", "2.0000000000000249999", " 2.00000000000002",
                             "2.00000000000002", "2,00000000000002"},
                    FormCase{"NinesCarry", "0.9999999999999995", " 1", "1", "1"},
                    FormCase{"NinesBelowHalf", "0.9999999999999994", " .999999999999999",
                             "0.999999999999999", "0,999999999999999"},
                    FormCase{"LargestPlain", "999999999999999", " 999999999999999",
                             "999999999999999", "999999999999999"},
                    FormCase{"RoundsIntoExponent", "999999999999999.5", " 1E+15", "1E+15",
                             "1E+15"},
                    FormCase{"TenToThe16", "1E16", " 1E+16", "1E+16", "1E+16"},
                    FormCase{"Mantissa", "1.25E20", " 1.25E+20", "1.25E+20", "1,25E+20"},
                    FormCase{"SmallestPlain", "0.0001", " .0001", "0.0001", "0,0001"},
                    FormCase{"BelowSmallestPlain", "0.00001", " 1E-05", "1E-05", "1E-05"},
                    FormCase{"NegativeSmall", "-3.2E-15", "-3.2E-15", "-3.2E-15", "-3,2E-15"},
                    FormCase{"ThreeDigitExponent", "1.5E300", " 1.5E+300", "1.5E+300",
                             "1,5E+300"},
                    // Below the range of a double, numbers are kept as they are.
                    FormCase{"BelowTheDoubles", "4.9406564584124654E-330", " 4.94065645841247E-330",
                             "4.94065645841247E-330", "4,94065645841247E-330"},
                    FormCase{"FourDigitExponent", "-7E-1234", "-7E-1234", "-7E-1234", "-7E-1234"},
                    FormCase{"IntegerWithZeros", "1200", " 1200", "1200", "1200"},
                    FormCase{"IntegerWithExponent", "12E2", " 1200", "1200", "1200"},
                    FormCase{"Fifteen", "123456.789012345", " 123456.789012345", "123456.789012345",
                             "123456,789012345"}),
    [](const auto& info) { return std::string(info.param.name); });

// With a fixed number of places: that many digits after the point, a zero before it, the
// locale's separator in the plain form. A number with more places, one whose fixed form would
// show more than 15 digits and one of 1E+15 or more keep the floating forms, with the zero before
// a bare point only where it is asked for.
TEST(NumberTexts, FixedPlaces) {
    const struct {
        const char* value;
        int places;
        const char* signedText;  // without zeroBeforePoint: the tape's form
        const char* plainComma;
    } rows[] = {
        {"12.5", 2, " 12.50", "12,50"},
        {"0.45", 2, " 0.45", "0,45"},
        {"0.05", 2, " 0.05", "0,05"},
        {"-0.13", 2, "-0.13", "-0,13"},
        {"74844", 2, " 74844.00", "74844,00"},
        {"12E2", 1, " 1200.0", "1200,0"},
        {"0", 2, " 0.00", "0,00"},
        {"-0", 2, " 0.00", "0,00"},
        {"0E-30", 4, " 0.0000", "0,0000"},
        {"3", 0, " 3", "3"},
        {"-2", 0, "-2", "-2"},
        {"0.1000", 1, " 0.1", "0,1"},
        {"0.0001", 4, " 0.0001", "0,0001"},
        {"1234567890123.45", 2, " 1234567890123.45", "1234567890123,45"},
        // Kept in the floating forms.
        {"0.125", 2, " .125", "0,125"},
        {"-1.234", 2, "-1.234", "-1,234"},
        {"0.00001", 4, " 1E-05", "1E-05"},
        {"12345678901234.5", 1, " 12345678901234.5", "12345678901234,5"},
        {"12345678901234.5", 2, " 12345678901234.5", "12345678901234,5"},
        {"12345678901234", 2, " 12345678901234", "12345678901234"},
        {"999999999999999", 0, " 999999999999999", "999999999999999"},
        {"1E15", 0, " 1E+15", "1E+15"},
        {"-2.5E20", 2, "-2.5E+20", "-2,5E+20"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.value) + " in " + std::to_string(row.places) + " places");
        const Decimal x = D(row.value);
        EXPECT_EQ(signedFixedForm(x, row.places), row.signedText);
        EXPECT_EQ(plainFixedForm(x, row.places, ","), row.plainComma);
        // The display's form: a zero before a bare point wherever the text has one.
        std::string shown = row.signedText;
        if (shown.size() > 1 && shown[1] == '.')
            shown.insert(1, "0");
        EXPECT_EQ(signedFixedForm(x, row.places, true), shown);
    }
}

// The largest double rounded to 15 digits is larger than it, so its text reads back as a number
// beyond the calculator's range; that is the one case the round trip above does not cover.
TEST(NumberTexts, RoundedLargestRealReadsAsOutOfRange) {
    EXPECT_EQ(signedForm(largestNumber()), " 1.79769313486232E+308");
    EXPECT_EQ(plainForm(-largestNumber(), ","), "-1,79769313486232E+308");
    EXPECT_TRUE(inRange(largestNumber()));
    EXPECT_FALSE(inRange(lenientReading(signedForm(largestNumber()), ".")));
}

struct ReadCase {
    const char* text;
    const char* separator;
    const char* lenient;
};

class Lenient : public testing::TestWithParam<ReadCase> {};

TEST_P(Lenient, Reads) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(lenientReading(c.text, c.separator), D(c.lenient)) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    StopRules, Lenient,
    testing::Values(ReadCase{" 5", ".", "5"}, ReadCase{"0 .5", ".", "0.5"},
                    ReadCase{"12.5.3", ".", "12.5"}, ReadCase{"", ".", "0"},
                    ReadCase{".", ".", "0"}, ReadCase{"0-.5", ".", "0"}, ReadCase{"-7", ".", "-7"},
                    ReadCase{"1E+16", ".", "1E16"}, ReadCase{"0 0", ".", "0"},
                    ReadCase{" 53", ".", "53"}, ReadCase{"- 7", ".", "-7"},
                    ReadCase{"+7", ".", "7"}, ReadCase{"2.", ".", "2"}, ReadCase{" .5", ".", "0.5"},
                    ReadCase{"1 2 3", ".", "123"}, ReadCase{"5abc", ".", "5"},
                    ReadCase{"abc5", ".", "0"}, ReadCase{"1e", ".", "1"}, ReadCase{"1e+", ".", "1"},
                    ReadCase{"2.5e-3", ".", "0.0025"}, ReadCase{"1E 2", ".", "100"},
                    ReadCase{"0,5", ".", "0"}, ReadCase{"0,5", ",", "0.5"},
                    ReadCase{" .5", ",", "0.5"}, ReadCase{"1,5.3", ",", "1.5"},
                    ReadCase{"1.5,3", ",", "1.5"}, ReadCase{"-3,2E-15", ",", "-3.2e-15"},
                    ReadCase{"0 ,5", ",", "0.5"}, ReadCase{"99.99", ".", "99.99"},
                    ReadCase{"1e-400", ".", "1e-400"}, ReadCase{"-1e-400", ".", "-1e-400"}),
    [](const testing::TestParamInfo<ReadCase>& info) {
        // The text read, its symbols in words, then the separator it was read with.
        std::string name;
        for (const char c : std::string(info.param.text)) {
            switch (c) {
                case ' ':
                    name += "Blank";
                    break;
                case '.':
                    name += "Point";
                    break;
                case ',':
                    name += "Comma";
                    break;
                case '-':
                    name += "Minus";
                    break;
                case '+':
                    name += "Plus";
                    break;
                default:
                    name += c;
            }
        }
        if (name.empty())
            name = "Nothing";
        return name + (std::string(info.param.separator) == "." ? "_WithPoint" : "_WithComma");
    });

// Typed amounts are read exactly; 34 significant digits are kept, rounded half to even.
TEST(NumberTexts, ReadingIsExactToThirtyFourDigits) {
    EXPECT_EQ(lenientReading("99.99", ".") + lenientReading("0.01", "."), Decimal(100));
    EXPECT_EQ(lenientReading("0.1", ".") + lenientReading("0.2", "."), D("0.3"));
    const std::string digits34 = "1234567890123456789012345678901234";
    EXPECT_EQ(lenientReading(digits34 + "5", ".").digits().coefficient, digits34);  // to even
    EXPECT_EQ(lenientReading(digits34 + "50001", ".").digits().coefficient,
              "1234567890123456789012345678901235");
    EXPECT_EQ(lenientReading("0." + std::string(5000, '0') + "3", "."), D("3E-5001"));
}

TEST(NumberTexts, LenientReadingBeyondTheFormatIsInfiniteOrZero) {
    EXPECT_FALSE(lenientReading("1e7000", ".").isFinite());
    EXPECT_TRUE(lenientReading("-1e7000", ".").isNegative());
    EXPECT_FALSE(lenientReading(std::string(7000, '9'), ".").isFinite());
    EXPECT_TRUE(lenientReading("0." + std::string(7000, '0') + "1", ".").isZero());
    EXPECT_FALSE(lenientReading("1e99999999999999999999999", ".").isFinite());
    EXPECT_TRUE(lenientReading("1e-99999999999999999999999", ".").isZero());
    // Beyond the calculator's range, but still a number of the format.
    EXPECT_EQ(lenientReading("1" + std::string(400, '0'), "."), D("1E400"));
    EXPECT_FALSE(inRange(D("1E400")));
}

}  // namespace
}  // namespace rachomat
