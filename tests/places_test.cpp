// Decimal places and rounding of results, amounts typed in grosze, and the texts that follow
// them, through the front end as a window drives it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/inspection.h"
#include "tests/desk_cases.h"
#include "tests/session.h"
#include "tests/temp_dir.h"

namespace rachomat::test {
namespace {

using P = DecimalPlaces;
using R = Rounding;

void choose(Session& s, DecimalPlaces places, Rounding rounding) {
    EXPECT_TRUE(s.front.run(choiceCommand(places)));
    EXPECT_TRUE(s.front.run(choiceCommand(rounding)));
}

struct PlacesCase {
    const char* name;
    DecimalPlaces places;
    Rounding rounding;
    const char* separator;
    const char* pasted;  // pasted before the keys, or nullptr
    // The keys after CE; " ? " between them marks where the next display is checked, and the
    // last display is checked at the end.
    const char* keys;
    std::vector<std::string> displays;
    int panel = 0;  // a status panel checked at the end (1 to 3), or none
    const char* panelText = "";
    std::vector<std::string> tape = {};  // the tape file's lines ("tape" among the keys)
};

class Places : public testing::TestWithParam<PlacesCase> {};

TEST_P(Places, DisplayPanelAndTape) {
    const PlacesCase& c = GetParam();
    TempDir dir;
    Session s(c.separator);
    s.window.fileAnswer = dir.file("tasma.txt");
    choose(s, c.places, c.rounding);
    s.press("CE");
    if (c.pasted != nullptr) {
        ASSERT_TRUE(s.paste(c.pasted));
    }
    std::vector<std::string> shown;
    std::string keys = c.keys;
    for (std::size_t mark; (mark = keys.find(" ? ")) != std::string::npos;) {
        s.press(keys.substr(0, mark));
        shown.push_back(s.window.display);
        keys.erase(0, mark + 3);
    }
    s.press(keys);
    shown.push_back(s.window.display);
    EXPECT_EQ(shown, c.displays);
    if (c.panel != 0) {
        EXPECT_EQ(s.panel(c.panel), c.panelText);
    }
    std::string tape;
    for (const std::string& line : c.tape) tape += line + "\r\n";
    EXPECT_EQ(bytesOf(dir.file("tasma.txt")), tape);
    EXPECT_TRUE(s.window.boxes.empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Results, Places,
    testing::Values(
        // Every result rounded by the setting; the rounded number goes on.
        PlacesCase{"TwoUpFourNinths", P::Two, R::Up, ".", nullptr, "4 / 9 =", {" 0.45"}},
        PlacesCase{"TwoHalfUpNinths", P::Two, R::HalfUp, ".", nullptr, "4 / 9 = ? 5 / 9 =", {" 0.44", " 0.56"}},
        PlacesCase{"TwoDownNinthsAndSixths", P::Two, R::Down, ".", nullptr, "5 / 9 = ? 220 / 6 =", {" 0.55", " 36.66"}},
        PlacesCase{"TwoUpThirds", P::Two, R::Up, ".", nullptr, "28 / 3 =", {" 9.34"}},
        PlacesCase{"OneDown", P::One, R::Down, ".", nullptr, "2.39 * 1 =", {" 2.3"}},
        PlacesCase{"OneUp", P::One, R::Up, ".", nullptr, "2.33 * 1 =", {" 2.4"}},
        PlacesCase{"RoundedResultGoesOn", P::Two, R::HalfUp, ".", nullptr, "1 / 3 = * 3 =", {" 0.99"}, 1, "0.33"},
        PlacesCase{"ChainedStepRounded", P::Two, R::HalfUp, ".", nullptr, "2 / 3 * 3 *", {" 2.01"}, 1, "2.01"},
        PlacesCase{"PercentOfQuotient", P::Two, R::HalfUp, ".", nullptr, "5 / 6 %", {"83.33"}, 2, "83.33"},
        PlacesCase{"RootOfTwo", P::Two, R::HalfUp, ".", nullptr, "2 sqr", {"1.41"}, 2, "1.41"},
        PlacesCase{"Mean", P::Two, R::HalfUp, ".", nullptr, "Check2 1 ZATW 2 ZATW 2 ZATW srednia", {" 1.67"}},
        PlacesCase{"VatAddedToMemory", P::Two, R::HalfUp, ".", nullptr, "812.5 * 23 % M+ 12.5 * 23 % M+ MR", {" 189.76"}},
        PlacesCase{"VatAddedToMemoryFloating", P::Floating, R::HalfUp, ".", nullptr, "812.5 * 23 % M+ 12.5 * 23 % M+ MR", {" 189.75"}},
        PlacesCase{"NoPlacesHalfUp", P::Zero, R::HalfUp, ".", nullptr, "10 / 4 =", {" 3"}, 2, "3"},
        PlacesCase{"NoPlacesDown", P::Zero, R::Down, ".", nullptr, "10 / 4 =", {" 2"}},
        PlacesCase{"NegativeDown", P::Two, R::Down, ".", nullptr, "5 +/- / 3 =", {"-1.66"}},
        PlacesCase{"NegativeUp", P::Two, R::Up, ".", nullptr, "5 +/- / 3 =", {"-1.67"}},
        PlacesCase{"NegativeHalfGoesAway", P::Two, R::HalfUp, ".", nullptr, "0.125 +/- * 1 =", {"-0.13"}},
        PlacesCase{"RoundedToZeroHasNoSign", P::Two, R::HalfUp, ".", nullptr, "0.004 +/- * 1 =", {" 0.00"}, 2, "0.00"},
        PlacesCase{"FourPlacesOfAWhole", P::Four, R::HalfUp, ".", nullptr, "3 * 4 =", {" 12.0000"}, 2, "12.0000"},
        PlacesCase{"ThreePlacesBelowAThousandth", P::Three, R::Up, ".", nullptr, "1 / 3000 =", {" 0.001"}},
        // The texts: the panels in the system's separator, an entry with more places in full, a
        // number being typed as typed, the zeros of the clearing keys as always.
        PlacesCase{"PanelInSystemSeparator", P::Two, R::HalfUp, ",", nullptr, "1 + 2 =", {" 3.00"}, 2, "3,00"},
        PlacesCase{"EntryWithMorePlacesInFull", P::Two, R::HalfUp, ".", nullptr, "1.234 +", {" 1.234"}, 1, "1.234"},
        PlacesCase{"TypedNumberStaysAsTyped", P::Two, R::HalfUp, ".", nullptr, "1.5 +", {" 1.5"}, 1, "1.50"},
        PlacesCase{"TypedWholeSignedAsTyped", P::Two, R::HalfUp, ".", nullptr, "5 +/- ? 3", {"-5", "-53"}},
        PlacesCase{"ResultSignedInPlaces", P::Two, R::HalfUp, ".", nullptr, "1 / 2 = +/-", {"-0.50"}},
        PlacesCase{"EqualsRoundsAnEntry", P::Two, R::HalfUp, ".", nullptr, "1.235 =", {" 1.24"}, 2, "1.24"},
        PlacesCase{"RecalledInPlaces", P::Two, R::HalfUp, ".", nullptr, "12.5 MS CE MR", {" 12.50"}},
        PlacesCase{"RecalledInFull", P::Two, R::HalfUp, ".", nullptr, "1.234 MS CE MR", {" 1.234"}},
        PlacesCase{"PastedInPlaces", P::Two, R::HalfUp, ".", "12,5", "", {" 12.50"}},
        PlacesCase{"ClearingZeros", P::Two, R::HalfUp, ".", nullptr, "5 CE CE ? Check2 ? 5 ZATW", {" 0", " 0", "0"}},
        PlacesCase{"BeyondFifteenDigitsFloating", P::Two, R::HalfUp, ".", nullptr, "123456789012345 * 2 =", {" 246913578024690"}},
        PlacesCase{"FromTenToTheFifteenFloating", P::Two, R::HalfUp, ".", nullptr, "999999999999999 + 1 =", {" 1E+15"}},
        // A: whole numbers typed are grosze where they are added or subtracted, shown as taken.
        PlacesCase{"AmountsAddedAndSubtracted", P::Amounts, R::Down, ".", nullptr, "123 + ? 321 - ? 111 + ? 2 . =", {" 1.23", " 4.44", " 3.33", " 5.33"}, 1, "3.33"},
        PlacesCase{"AmountsMultipliedAsTheyAre", P::Amounts, R::HalfUp, ".", nullptr, "132 * 567 =", {" 74844.00"}},
        PlacesCase{"AmountsAfterAProduct", P::Amounts, R::HalfUp, ".", nullptr, "100 * 5 + 250 =", {" 502.50"}},
        PlacesCase{"AmountsRateAsItIs", P::Amounts, R::HalfUp, ".", nullptr, "20000 + 10 %", {"220.00"}},
        PlacesCase{"AmountsSignKeepsAWholeNumber", P::Amounts, R::HalfUp, ".", nullptr, "1234 +/- ? + ? 1000 =", {"-1234", "-12.34", "-2.34"}},
        PlacesCase{"AmountsAddedToMemory", P::Amounts, R::HalfUp, ".", nullptr, "1234 M+ ? MR", {" 12.34", " 12.34"}},
        PlacesCase{"AmountsSubtractedFromMemory", P::Amounts, R::HalfUp, ".", nullptr, "1234 M- MR", {"-12.34"}},
        PlacesCase{"AmountsStoredAsTheyAre", P::Amounts, R::HalfUp, ".", nullptr, "1234 MS MR", {" 1234.00"}},
        PlacesCase{"AmountsPastedAsTheyAre", P::Amounts, R::HalfUp, ".", "1234", "+ 1 =", {" 1234.01"}},
        PlacesCase{"AmountsRecalledAsTheyAre", P::Amounts, R::HalfUp, ".", nullptr, "1234 MS 100 + MR =", {" 1235.00"}},
        PlacesCase{"AmountsInTheDataList", P::Amounts, R::HalfUp, ".", nullptr, "Check2 1234 ZATW srednia", {" 1234.00"}},
        PlacesCase{"AmountsDividedAsTheyAre", P::Amounts, R::HalfUp, ".", nullptr, "1000 / 8 =", {" 125.00"}},
        // One decimal sign on the display: the point; the panel has the system's separator.
        PlacesCase{"PercentPointOnDisplay", P::Floating, R::HalfUp, ",", nullptr, "249.9 - 15 %", {"212.415"}, 2, "212,415"},
        PlacesCase{"RootPointOnDisplay", P::Floating, R::HalfUp, ",", nullptr, "2.25 sqr", {"1.5"}, 2, "1,5"},
        // The tape: every number in the places, with a zero before the point.
        PlacesCase{"TapeInPlaces", P::Two, R::Up, ".", nullptr, "tape 1 / 3 = M+ 12.5 MS", {" 12.5"}, 0, "",
                   {" 1.00 /  3.00 =  0.34", "M+  0.34 =  0.34", "MS  12.50"}},
        PlacesCase{"TapeAmounts", P::Amounts, R::HalfUp, ".", nullptr, "tape 123 + 321 + 5 * 2 = 7 M+", {" 0.07"}, 0, "",
                   {" 1.23 +  3.21 suma koncowa= 4.44", " 4.44 +  0.05 suma koncowa= 4.49",
                    " 4.49 *  2.00 =  8.98", "M+  0.07 =  0.07"}},
        // Pasted bank and invoice amounts.
        PlacesCase{"PastedInBrackets", P::Floating, R::HalfUp, ".", "(1 234,56 zł)", "", {"-1234.56"}},
        PlacesCase{"PastedWithTrailingMinus", P::Floating, R::HalfUp, ".", "45,00-", "", {"-45"}},
        PlacesCase{"PastedWithCurrencyFirst", P::Floating, R::HalfUp, ".", "PLN 1 234,56", "", {" 1234.56"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A setting changes nothing shown, pending or typed, but the memory's text, and writes no tape
// line: it holds from the next key. Its commands are always enabled, and the screen reports
// the change.
TEST(PlacesSetting, ChangesNothingUntilTheNextKey) {
    TempDir dir;
    Session s;
    s.window.fileAnswer = dir.file("tasma.txt");
    s.press("tape 1 / 3 = 1 0 M+ 2 + 1 . 5");
    const Screen before = s.screen();
    const Chain::State chain = chainOf(s.engine()).state();
    const std::string tape = bytesOf(dir.file("tasma.txt"));
    const std::size_t rows = fileLinesOf(s.front.tapeRows()).size();
    const std::string firstRow = fileLinesOf(s.front.tapeRows())[0];
    for (const Command c : {Command::Decimals2, Command::RoundDown, Command::NextDecimals,
                            Command::NextRounding, Command::DecimalsAmounts}) {
        ASSERT_TRUE(s.screen().isEnabled(c));
        ASSERT_TRUE(s.front.run(c));
        EXPECT_EQ(s.engine().lastChanges() & ~kMemoryPart, kSettingsPart);
    }
    Screen expected = before;
    expected.places = DecimalPlaces::Amounts;
    expected.rounding = Rounding::HalfUp;
    expected.memory = "10.00";
    EXPECT_EQ(s.screen(), expected);
    EXPECT_EQ(chainOf(s.engine()).state().pending, chain.pending);
    EXPECT_EQ(chainOf(s.engine()).state().firstOperand, chain.firstOperand);
    EXPECT_EQ(bytesOf(dir.file("tasma.txt")), tape);
    // The lines already on the tape keep the places they were written in; the amounts on
    // screen follow the setting.
    EXPECT_EQ(fileLinesOf(s.front.tapeRows()).size(), rows);
    EXPECT_EQ(fileLinesOf(s.front.tapeRows())[0], firstRow);
    EXPECT_EQ(s.front.tapeCell(0, TapeColumn::Amount), "1.00");
    // The next key finishes the addition in the new setting: 2 + 1.5, two places.
    s.press("=");
    EXPECT_EQ(s.window.display, " 3.50");
    EXPECT_EQ(fileLinesOf(s.front.tapeRows())[0], firstRow);
    EXPECT_EQ(fileLinesOf(s.front.tapeRows())[rows], " 2.00 +  1.50 =  3.50");
}

// The stepping keys go round every choice in order; the choice commands name their settings.
TEST(PlacesSetting, StepsThroughEveryChoice) {
    Session s;
    std::string places = wordOf(s.screen().places);
    std::string roundings = wordOf(s.screen().rounding);
    for (int i = 0; i < 7; ++i) {
        s.front.run(Command::NextDecimals);
        places += std::string(" ") + wordOf(s.screen().places);
    }
    for (int i = 0; i < 3; ++i) {
        s.front.run(Command::NextRounding);
        roundings += std::string(" ") + wordOf(s.screen().rounding);
    }
    EXPECT_EQ(places, "F 0 1 2 3 4 A F");
    EXPECT_EQ(roundings, "5/4 up down 5/4");
    for (std::size_t i = 0; i < kDecimalPlacesCount; ++i) {
        const auto p = static_cast<DecimalPlaces>(i);
        EXPECT_EQ(decimalPlacesChosenBy(choiceCommand(p)), p);
        EXPECT_EQ(decimalPlacesByWord(wordOf(p)), p);
    }
    for (std::size_t i = 0; i < kRoundingCount; ++i) {
        const auto r = static_cast<Rounding>(i);
        EXPECT_EQ(roundingChosenBy(choiceCommand(r)), r);
        EXPECT_EQ(roundingByWord(wordOf(r)), r);
    }
    EXPECT_EQ(decimalPlacesChosenBy(Command::NextDecimals), std::nullopt);
    EXPECT_EQ(roundingChosenBy(Command::DecimalsAmounts), std::nullopt);
    EXPECT_EQ(indicatorText(DecimalPlaces::Two, Rounding::HalfUp), "2 5/4");
    EXPECT_EQ(indicatorText(DecimalPlaces::Amounts, Rounding::Down), "A \u2193");
}

// The memory's text follows the places at once, as the grand total's does, as the register's
// indicator and a screen reader name it.
TEST(PlacesSetting, MemoryTextInPlaces) {
    Session s(",");
    choose(s, DecimalPlaces::Two, Rounding::HalfUp);
    s.press("12 . 5 MS");
    EXPECT_EQ(s.window.shown.memory, "12,50");
    EXPECT_EQ(s.window.announced.back(), "Pamięć M: 12,50");
    choose(s, DecimalPlaces::Floating, Rounding::HalfUp);
    EXPECT_EQ(s.screen().memory, "12,5");
    EXPECT_EQ(s.window.shown.memory, "12,5");
    choose(s, DecimalPlaces::Three, Rounding::HalfUp);
    EXPECT_EQ(s.window.shown.memory, "12,500");
}

}  // namespace
}  // namespace rachomat::test
