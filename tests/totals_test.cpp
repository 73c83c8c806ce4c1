// The grand total and the VAT keys, through the front end as a window drives them: the keys of
// the table (Ctrl+G, Ctrl+B, Ctrl+N), the menu item "Wyczyść GT" and the settings' items.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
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
using V = VatRate;

// Keys as keyNames() reads them (with MS, M+, M-, MR and MC for the memory's keys), and besides:
// GT, +VAT and -VAT strike Ctrl+G, Ctrl+B and Ctrl+N, and GTC chooses "Wyczyść GT" in the menu.
void press(Session& s, const std::string& keys) {
    std::istringstream words(keys);
    for (std::string word; words >> word;) {
        const std::optional<Command> key = word == "GT"     ? Command::GrandTotal
                                           : word == "+VAT" ? Command::AddVat
                                           : word == "-VAT" ? Command::RemoveVat
                                                            : std::optional<Command>();
        if (key)
            EXPECT_TRUE(s.front.key(strokeOf(actions()[actionOf(*key)].key))) << word;
        else if (word == "GTC")
            EXPECT_TRUE(s.front.perform(actionOf(Command::ClearGrandTotal)));
        else
            s.press(word);
    }
}

// The tape file's lines of the keys, which stay as they always were.
std::vector<std::string> rowsOf(const Session& s) {
    return fileLinesOf(s.front.tapeRows());
}

struct TotalsCase {
    const char* name;
    const char* keys;  // after the settings; "tape" at the start switches the tape file on
    const char* display;
    const char* grandTotal;         // its plain form, "" while nothing went in
    std::vector<std::string> rows;  // every line the tape file gets
    // The panels of a VAT key: the amount taken, the VAT and what was done (nullptr: unchecked).
    const char* amount = nullptr;
    const char* vat = nullptr;
    const char* operation = nullptr;
    std::vector<std::string> boxes = {};
    DecimalPlaces places = DecimalPlaces::Floating;
    Rounding rounding = Rounding::HalfUp;
    VatRate rate = VatRate::Percent23;
};

class Totals : public testing::TestWithParam<TotalsCase> {};

TEST_P(Totals, DisplayGrandTotalPanelsAndRows) {
    const TotalsCase& c = GetParam();
    TempDir dir;
    Session s;
    s.window.fileAnswer = dir.file("tasma.txt");
    EXPECT_TRUE(s.front.run(choiceCommand(c.places)));
    EXPECT_TRUE(s.front.run(choiceCommand(c.rounding)));
    EXPECT_TRUE(s.front.perform(actionOf(choiceCommand(c.rate))));
    press(s, c.keys);
    EXPECT_EQ(s.window.display, c.display);
    EXPECT_EQ(grandTotalText(s.window.shown), c.grandTotal);
    if (c.amount != nullptr) {
        EXPECT_EQ(s.panel(1), c.amount);
    }
    if (c.vat != nullptr) {
        EXPECT_EQ(s.panel(2), c.vat);
    }
    if (c.operation != nullptr) {
        EXPECT_EQ(s.panel(3), c.operation);
    }
    EXPECT_EQ(s.boxTexts(), c.boxes);
    const std::vector<std::string> rows = rowsOf(s);
    EXPECT_EQ(rows, c.rows);
    // With the tape on from the start, the file holds the same lines.
    if (std::string(c.keys).starts_with("tape")) {
        std::string lines;
        for (const std::string& row : rows) lines += row + "\r\n";
        EXPECT_EQ(bytesOf(dir.file("tasma.txt")), lines);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Keys, Totals,
    testing::Values(
        // GT: the results of = and % that finished an operation, as shown.
        TotalsCase{"EqualsResultsAddUp", "2 / 4 = 2 * 3 = GT", " 6.5", "6.5",
                   {" 2 /  4 =  .5", " 2 *  3 =  6", "GT  6.5  n=2"}},
        TotalsCase{"PercentFinishingGoesIn", "2 * 3 = 100 - 15 % GT", " 91", "91",
                   {" 2 *  3 =  6", " 100 -  15 % =  85", "GT  91  n=2"}},
        TotalsCase{"ProductsAddUp", "5 * 6 = 2 * 8 = GT", " 46", "46",
                   {" 5 *  6 =  30", " 2 *  8 =  16", "GT  46  n=2"}},
        TotalsCase{"SecondGtClears", "5 * 6 = GT GT 2 * 2 = GT", " 4", "4",
                   {" 5 *  6 =  30", "GT  30  n=1", "GTC", " 2 *  2 =  4", "GT  4  n=1"}},
        TotalsCase{"GtAfterAnotherKeyShowsItAgain", "5 * 6 = GT CE GT", " 30", "30",
                   {" 5 *  6 =  30", "GT  30  n=1", "GT  30  n=1"}},
        TotalsCase{"LoneEqualsAddsNothing", "5 = 2 + 2 = GT", " 4", "4",
                   {" 2 +  2 =  4", "GT  4  n=1"}},
        TotalsCase{"LonePercentAddsNothing", "2 * 3 = 50 % GT", " 6", "6",
                   {" 2 *  3 =  6", " 0 *  50 % =  0", "GT  6  n=1"}},
        TotalsCase{"ChainedStepsAddNothing", "2 + 3 + 4 + GT", " 0", "",
                   {" 2 + 3 suma koncowa= 5", " 5 + 4 suma koncowa= 9", "GT  0  n=0"}},
        TotalsCase{"RefusedEqualsAddsNothing", "2 + 2 = 5 / 0 = GT", " 4", "4",
                   {" 2 +  2 =  4", "GT  4  n=1"}, nullptr, nullptr, nullptr, {kDivisionByZero}},
        TotalsCase{"MemoryAddFinishingGoesIn", "60 + 40 M+ GT", " 100", "100",
                   {" 60 +  40 =  100", "M+  100 =  100", "GT  100  n=1"}},
        TotalsCase{"ClearingKeysLeaveIt", "2 + 2 = CE Del Check2 Check2 Check1 Check1 MC GT", " 4", "4",
                   {" 2 +  2 =  4", "MC", "GT  4  n=1"}},
        TotalsCase{"GtIsTheNumberEntered", "2 + 2 = 10 + GT =", " 14", "18",
                   {" 2 +  2 =  4", "GT  4  n=1", " 10 +  4 =  14"}},
        TotalsCase{"MenuItemClears", "2 + 2 = GTC GT", " 0", "",
                   {" 2 +  2 =  4", "GTC", "GT  0  n=0"}},
        TotalsCase{"ResultsAsRoundedTwoPlacesUp", "1 / 3 = 2 + 2 = GT", " 4.34", "4.34",
                   {" 1.00 /  3.00 =  0.34", " 2.00 +  2.00 =  4.00", "GT  4.34  n=2"},
                   nullptr, nullptr, nullptr, {}, P::Two, R::Up},
        // +VAT and -VAT: the VAT to the grosz, half up; the result in the places (the VAT is no
        // result: with fewer places it shows its grosze, as a number typed with more places).
        TotalsCase{"NetToGross", "100 +VAT", " 123", "",
                   {"NETTO  100 VAT 23%  23 BRUTTO  123"}, "100", "23", "+VAT 23%"},
        TotalsCase{"GrossToNet", "123 -VAT", " 100", "",
                   {"BRUTTO  123 VAT 23%  23 NETTO  100"}, "123", "23", "-VAT 23%"},
        TotalsCase{"GrossToNetToTheGrosz", "100 -VAT", " 81.3", "",
                   {"BRUTTO  100 VAT 23%  18.7 NETTO  81.3"}, "100", "18.7"},
        TotalsCase{"GrossToNetTwoPlaces", "100 -VAT", " 81.30", "",
                   {"BRUTTO  100.00 VAT 23%  18.70 NETTO  81.30"}, "100.00", "18.70", nullptr, {}, P::Two},
        TotalsCase{"GrossToNetNoPlaces", "100 -VAT", " 81", "",
                   {"BRUTTO  100 VAT 23%  18.7 NETTO  81"}, "100", "18.7", nullptr, {}, P::Zero},
        TotalsCase{"PriceToGross", "19.99 +VAT", " 24.59", "",
                   {"NETTO  19.99 VAT 23%  4.6 BRUTTO  24.59"}, "19.99", "4.6"},
        TotalsCase{"EightPercent", "150 +VAT", " 162", "",
                   {"NETTO  150 VAT 8%  12 BRUTTO  162"}, "150", "12", "+VAT 8%", {}, P::Floating, R::HalfUp, V::Percent8},
        TotalsCase{"FivePercent", "2000 +VAT", " 2100", "",
                   {"NETTO  2000 VAT 5%  100 BRUTTO  2100"}, "2000", "100", "+VAT 5%", {}, P::Floating, R::HalfUp, V::Percent5},
        TotalsCase{"FivePercentRemoved", "3150 -VAT", " 3000", "",
                   {"BRUTTO  3150 VAT 5%  150 NETTO  3000"}, "3150", "150", "-VAT 5%", {}, P::Floating, R::HalfUp, V::Percent5},
        TotalsCase{"FivePercentRemovedToTheGrosz", "120 -VAT", " 114.29", "",
                   {"BRUTTO  120 VAT 5%  5.71 NETTO  114.29"}, "120", "5.71", nullptr, {}, P::Floating, R::HalfUp, V::Percent5},
        TotalsCase{"HalfAGroszGoesUp", "0.5 +VAT", " 0.62", "",
                   {"NETTO  .5 VAT 23%  .12 BRUTTO  .62"}, "0.5", "0.12"},
        TotalsCase{"NegativeAmount", "100 +/- +VAT", "-123", "",
                   {"NETTO -100 VAT 23% -23 BRUTTO -123"}, "-100", "-23"},
        TotalsCase{"NegativeHalfGoesAwayFromZero", "0.5 +/- +VAT", "-0.62", "",
                   {"NETTO -.5 VAT 23% -.12 BRUTTO -.62"}, "-0.5", "-0.12"},
        TotalsCase{"PendingSumFinishedFirst", "60 + 40 +VAT", " 123", "100",
                   {" 60 +  40 =  100", "NETTO  100 VAT 23%  23 BRUTTO  123"}, "100", "23", "+VAT 23%"},
        TotalsCase{"PendingOperationWithoutANumberStays", "5 + +VAT =", " 11.15", "11.15",
                   {"NETTO  5 VAT 23%  1.15 BRUTTO  6.15", " 5 +  6.15 =  11.15"}},
        TotalsCase{"AmountsTypedInGrosze", "10000 +VAT", " 123.00", "",
                   {"NETTO  100.00 VAT 23%  23.00 BRUTTO  123.00"}, "100.00", "23.00", nullptr, {}, P::Amounts},
        TotalsCase{"AmountsFinishedSumAsItIs", "6000 + 4000 +VAT", " 123.00", "100.00",
                   {" 60.00 +  40.00 =  100.00", "NETTO  100.00 VAT 23%  23.00 BRUTTO  123.00"}, "100.00", "23.00", nullptr, {}, P::Amounts},
        TotalsCase{"ResultIsTheNextOperand", "100 +VAT + 1 =", " 124", "124",
                   {"NETTO  100 VAT 23%  23 BRUTTO  123", " 123 +  1 =  124"}},
        TotalsCase{"RefusedDivisionTakesNoVat", "8 / 0 +VAT", "0", "", {}, nullptr, nullptr, nullptr, {kDivisionByZero}},
        TotalsCase{"TapeRowsOfBoth", "tape 100 +VAT 123 -VAT", " 100", "",
                   {"NETTO  100 VAT 23%  23 BRUTTO  123", "BRUTTO  123 VAT 23%  23 NETTO  100"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A result that would take the grand total beyond the range refuses the key that finished the
// operation: nothing changes, the tape gets no line, and the operation is still pending, so that
// the same key finishes it once the total has room.
TEST(GrandTotal, BeyondTheRangeTheFinishingKeyChangesNothing) {
    const struct {
        const char* operation;
        const char* key;
        const char* display;  // after the key, the total cleared
    } cases[] = {
        {"* 1", "=", " 1E+308"},
        {"* 100", "%", "1E+308"},
        {"* 1", "M+", " 1E+308"},
        {"* 1", "+VAT", " 1.23E+308"},
    };
    for (const auto& c : cases) {
        Session s;
        ASSERT_TRUE(s.paste("1.7E308"));
        press(s, "* 1 =");
        ASSERT_TRUE(s.paste("1E308"));
        press(s, c.operation);
        const Screen before = s.screen();
        const std::size_t rows = s.front.tapeRows().size();
        press(s, c.key);
        EXPECT_EQ(s.boxTexts(), std::vector<std::string>{kOutOfRange}) << c.key;
        EXPECT_EQ(s.screen().display, before.display) << c.key;
        EXPECT_EQ(s.screen().panels, before.panels) << c.key;
        EXPECT_EQ(s.screen().memory, "") << c.key;
        EXPECT_EQ(grandTotalText(s.screen()), "1.7E+308") << c.key;
        EXPECT_EQ(s.screen().grandTotalCount, 1u) << c.key;
        EXPECT_EQ(s.front.tapeRows().size(), rows) << c.key;
        EXPECT_EQ(chainOf(s.engine()).state().pending, kMultiplication) << c.key;
        press(s, "GTC");
        press(s, c.key);
        EXPECT_EQ(s.window.display, c.display) << c.key;
        EXPECT_EQ(grandTotalText(s.screen()), "1E+308") << c.key;
    }
}

// A result beyond the range: the box, and nothing changes, neither the operation the key would
// have finished nor the grand total that would have taken its result.
TEST(Vat, BeyondTheRangeChangesNothing) {
    for (const char* operation : {"", "+ 0"}) {
        TempDir dir;
        Session s;
        s.window.fileAnswer = dir.file("tasma.txt");
        press(s, "tape");
        ASSERT_TRUE(s.paste("1.7E308"));
        press(s, operation);
        const Screen before = s.screen();
        const Operation pending = chainOf(s.engine()).state().pending;
        press(s, "+VAT");
        EXPECT_EQ(s.boxTexts(), std::vector<std::string>{kOutOfRange}) << operation;
        EXPECT_EQ(s.screen().display, before.display) << operation;
        EXPECT_EQ(s.screen().panels, before.panels) << operation;
        EXPECT_EQ(chainOf(s.engine()).state().pending, pending) << operation;
        EXPECT_EQ(s.screen().grandTotalCount, 0u) << operation;
        // No row but the amount "+" took.
        EXPECT_EQ(s.front.tapeRows().size(), *operation ? 1u : 0u) << operation;
        EXPECT_EQ(bytesOf(dir.file("tasma.txt")), "") << operation;
    }
}

// GT pressed again clears the total only right after itself: any other key of the calculator
// between, a menu item or a copy, and it shows the total again.
TEST(GrandTotal, PressedAgainClearsOnlyRightAfterItself) {
    Session s;
    press(s, "2 + 3 = GT");
    s.front.copy();
    press(s, "GT");
    EXPECT_EQ(s.screen().grandTotalCount, 1u);
    s.front.toggleTapePane();
    press(s, "GT");
    EXPECT_EQ(s.screen().grandTotalCount, 1u);
    EXPECT_TRUE(s.front.perform(actionOf(Command::Decimals2)));
    press(s, "GT");
    EXPECT_EQ(s.screen().grandTotalCount, 1u);
    press(s, "GT");
    EXPECT_EQ(s.screen().grandTotalCount, 0u);
    // Right after a clearing, GT shows the empty total; only the next one clears again.
    press(s, "GT");
    EXPECT_EQ(s.window.display, " 0.00");
    EXPECT_EQ(rowsOf(s).back(), "GT  0.00  n=0");
    EXPECT_EQ(shownRowsOf(s.front.tapeRows(), screenFormats(s.screen())).back(), "0.00 GT");
}

// The rows of GT and VAT give back their results, exactly, as MR gives the memory.
TEST(Totals, RowsRecallTheirResults) {
    Session s;
    press(s, "1 / 3 = GT 100 -VAT GTC CE");
    // 1 ÷, 3 =, 0.333… *, 0.333… GT, 100 BRUTTO, 18.7 VAT, 81.3 NETTO, GTC
    ASSERT_EQ(s.front.tapeRows().size(), 8u);
    EXPECT_TRUE(s.front.recallTapeRow(3));
    EXPECT_EQ(entryOf(s.engine()).value(), Decimal(1) / 3);
    EXPECT_TRUE(s.front.recallTapeRow(6));
    EXPECT_EQ(s.window.display, " 81.3");
    const std::string before = s.window.display;
    EXPECT_TRUE(s.front.recallTapeRow(7));  // "GTC" has no number
    EXPECT_EQ(s.window.display, before);
}

// The indicator beside the memory's, and what a screen reader hears: the total in the plain
// form of the system's separator with its count after GT and as the indicator's description,
// that it was cleared, and the three numbers of VAT.
TEST(Totals, IndicatorAndHeard) {
    Session s(",");
    const auto heard = [&s](const std::string& keys) {
        s.window.announced.clear();
        press(s, keys);
        return s.window.announced;
    };
    EXPECT_EQ(grandTotalIndicatorDescription(s.window.shown), std::nullopt);
    EXPECT_EQ(heard("GT"), std::vector<std::string>{"Suma GT: 0, pozycji: 0"});
    press(s, "1 - 2 = 1 * 1 =");
    EXPECT_EQ(grandTotalIndicatorDescription(s.window.shown), "Suma GT: 0, pozycji: 2");
    press(s, "2 / 4 =");
    EXPECT_EQ(heard("GT"), std::vector<std::string>{"Suma GT: 0,5, pozycji: 3"});
    EXPECT_EQ(grandTotalIndicatorDescription(s.window.shown), "Suma GT: 0,5, pozycji: 3");
    EXPECT_EQ(heard("GT"), std::vector<std::string>{"Suma GT wyczyszczona"});
    EXPECT_EQ(grandTotalIndicatorDescription(s.window.shown), std::nullopt);
    EXPECT_EQ(heard("GTC"), std::vector<std::string>{"Suma GT wyczyszczona"});
    EXPECT_EQ(heard("19.99 +VAT"), std::vector<std::string>{"Netto 19,99, VAT 4,6, brutto 24,59"});
    EXPECT_EQ(heard("123 -VAT"), std::vector<std::string>{"Brutto 123, VAT 23, netto 100"});
    EXPECT_EQ(heard("8 / 0 +VAT"), std::vector<std::string>{});  // the box is what is read
}

// The VAT rate: a submenu with the rate checked, in the screen, kept for the next run and taken
// from what a window kept; changing it is no key between GT and GT, and changes nothing shown.
TEST(Totals, VatRateCheckedKeptAndStartedWith) {
    RecordingWindow window;
    Frontend front(window, ".");
    KeptSettings kept;
    kept.vatRate = VatRate::Percent8;
    front.start(kept, "");  // no session
    EXPECT_TRUE(window.announced.empty());
    const auto checkedRates = [&front](MenuPlace place) {
        std::vector<std::string> texts;
        for (const MenuEntry& e : front.menu(place)) {
            if (e.submenu == "Stawka VAT" && e.checked)
                texts.push_back(e.text);
        }
        return texts;
    };
    EXPECT_EQ(checkedRates(kWindowMenu), std::vector<std::string>{"8%"});
    EXPECT_EQ(checkedRates(kSystemMenu), std::vector<std::string>{"8%"});
    front.click(Control::przycisk5);
    const Screen before = front.screen();
    EXPECT_TRUE(front.perform(actionOf(Command::VatRate5)));
    EXPECT_EQ(front.engine().lastChanges(), kSettingsPart);
    EXPECT_EQ(front.screen().display, before.display);
    EXPECT_EQ(window.kept.vatRate, VatRate::Percent5);
    EXPECT_EQ(checkedRates(kWindowMenu), std::vector<std::string>{"5%"});
    EXPECT_TRUE(window.announced.empty());
    EXPECT_TRUE(front.perform(actionOf(Command::AddVat)));
    EXPECT_EQ(window.display, " 5.25");
}

}  // namespace
}  // namespace rachomat::test
