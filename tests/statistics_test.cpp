/*
 * Tests the statistics mode of the calculator. Check2 switches the mode, ZATW confirms the typed
 * number into a list, and the four figure keys show the mean, median, variance and deviation on
 * the display and panels. Each test drives a Session by control names, reads engine state through
 * statisticsOf, entryOf and chainOf, and checks the boxes raised. The tape tests point the file
 * answer at a temporary file and compare its bytes line by line, including the data block written
 * before each figure.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/inspection.h"
#include "tests/session.h"
#include "tests/temp_dir.h"

namespace rachomat::test {
namespace {

// The controls only statistics mode enables; switching the mode off adds them after Command1 to
// the disabled names.
const std::vector<std::string> kStatisticsButtons = {"Frame1",  "mediana",   "odchylenie",
                                                     "srednia", "wariancja", "zatwierdz"};

// The 42 typed before Check2 is dropped: the display shows " 0" and the entry starts a new number.
// Confirmed values leave "0" without the leading space. Switching off empties the list but keeps
// the chain, so panel 1 still shows 3 and panel 3 the pending addition.
TEST(StatisticsMode, SwitchingOnAndOff) {
    Session s;
    s.press("CE 4 2 Check2");
    EXPECT_EQ(s.window.caption, "Rachomat Tryb Statystyczny");
    EXPECT_EQ(s.window.display, " 0");
    EXPECT_EQ(s.window.panels, (std::array<std::string, 4>{" ", "", "", "Statystyczny"}));
    EXPECT_EQ(s.window.disabledNames(), std::vector<std::string>{"Command1"});
    EXPECT_TRUE(entryOf(s.engine()).startsNew());
    EXPECT_TRUE(statisticsOf(s.engine()).isOn());

    s.press("5 ZATW 7 ZATW");
    EXPECT_EQ(statisticsOf(s.engine()).values(), (std::vector<Decimal>{5, 7}));
    EXPECT_EQ(s.window.display, "0");

    s.press("3 + Check2");
    EXPECT_EQ(s.window.caption, "Rachomat Tryb Normalny");
    EXPECT_EQ(s.window.display, " 0");
    EXPECT_EQ(s.window.panels, (std::array<std::string, 4>{"3", "", "dodawanie", "Normalny"}));
    std::vector<std::string> disabled = {"Command1"};
    disabled.insert(disabled.end(), kStatisticsButtons.begin(), kStatisticsButtons.end());
    EXPECT_EQ(s.window.disabledNames(), disabled);
    EXPECT_FALSE(statisticsOf(s.engine()).isOn());
    EXPECT_TRUE(statisticsOf(s.engine()).values().empty());
    EXPECT_EQ(chainOf(s.engine()).state().pending, kAddition);  // a pending operation survives

    s.press("Check2");
    EXPECT_TRUE(statisticsOf(s.engine()).values().empty());  // and the list starts empty again
}

// 5 + survives the switch into the mode, so 3 = completes it: 5 + 3 gives 8.
TEST(StatisticsMode, PendingAdditionSurvivesTheSwitch) {
    Session s;
    s.press("CE 5 + Check2 3 =");
    EXPECT_EQ(s.window.display, " 8");
}

// ZATW with nothing typed adds a 0, so the list is {0, 0, 4}; CE clears only the display.
TEST(StatisticsMode, ZeroIsAddedAndCeKeepsTheList) {
    Session s;
    s.press("Check2 ZATW 0 ZATW 4 ZATW CE");
    EXPECT_EQ(statisticsOf(s.engine()).values(), (std::vector<Decimal>{0, 0, 4}));
    EXPECT_EQ(s.window.display, " 0");
}

// Outside statistics mode ZATWIERDZ is disabled: a click on it changes nothing.
TEST(StatisticsMode, ConfirmOutsideStatisticsModeIsRefused) {
    Session s;
    s.press("Check2 Check2 5");
    // The click returns false on a disabled control; the entry is not marked to start anew, so a
    // next digit would extend the 5.
    EXPECT_FALSE(s.front.click(Control::zatwierdz));
    EXPECT_TRUE(statisticsOf(s.engine()).values().empty());
    EXPECT_EQ(s.window.display, "5");
    EXPECT_FALSE(entryOf(s.engine()).startsNew());
}

// Dialogs that no test here expects: any box fails the test.
class NoDialogs : public Dialogs {
  public:
    // Returns Ok after recording the failure, so the test runs on to report its other checks too.
    Answer messageBox(const std::string& text, Buttons, Icon, const std::string&) override {
        ADD_FAILURE() << "unexpected box: " << text;
        return Answer::Ok;
    }
    std::optional<std::string> chooseTapeFile() override { return std::nullopt; }
};

// The statistics part alone, whatever the window enables: confirming outside statistics mode
// stores nothing and only makes the next digit start a new number.
TEST(StatisticsMode, ConfirmWhileOffOnlyStartsANewNumber) {
    // Entry and Statistics are built directly with "." as the separator, so no window enablement
    // stands in the way of confirm.
    const Formats formats(".");
    Entry entry(formats);
    Statistics statistics(formats);
    entry.digit('5');
    const Outcome o = statistics.confirm(entry);
    EXPECT_TRUE(statistics.values().empty());
    EXPECT_FALSE(o.display.has_value());
    EXPECT_FALSE(o.step.has_value());
    EXPECT_FALSE(o.box);
    EXPECT_TRUE(o.startNewNumber);
}

// display is the display text, result the text of panel 2 and operation that of panel 3; boxes
// lists the texts of every box raised.
struct FigureCase {
    const char* name;
    const char* values;  // typed and confirmed one by one
    const char* key;
    const char* display;
    const char* result;
    const char* operation;
    std::vector<std::string> boxes;
};

class Figures : public testing::TestWithParam<FigureCase> {};

// The values are split on whitespace and each is pressed with ZATW; an empty string presses
// nothing and leaves an empty list.
TEST_P(Figures, DisplayPanelsAndBoxes) {
    const FigureCase& c = GetParam();
    Session s;
    s.press("Check2");
    std::istringstream values(c.values);
    for (std::string v; values >> v;) s.press(v + " ZATW");
    s.press(c.key);
    EXPECT_EQ(s.window.display, c.display);
    EXPECT_EQ(s.panel(1), " ");
    EXPECT_EQ(s.panel(2), c.result);
    EXPECT_EQ(s.panel(3), c.operation);
    EXPECT_EQ(s.boxTexts(), c.boxes);
}

const std::string kFew = "za mało danych";

// Variance of 1 2 3 4: the mean is 2.5, the squared deviations sum to 5, and 5 / (4 − 1) gives
// 1.66666666666667; its square root is the deviation. 9 1 7 3 sorts to 1 3 7 9, whose median is (3
// + 7) / 2 = 5. One value gives a box for variance and deviation, shown as "0" without the space;
// an empty list gives " 0" and a box for all four.
INSTANTIATE_TEST_SUITE_P(
    Keys, Figures,
    testing::Values(
        FigureCase{"Mean", "1 2 3 4", "srednia", " 2.5", "2.5", "srednia", {}},
        FigureCase{"Median", "1 2 3 4", "mediana", " 2.5", "2.5", "mediana", {}},
        FigureCase{"Variance",
                   "1 2 3 4",
                   "wariancja",
                   " 1.66666666666667",
                   "1.66666666666667",
                   "wariancja",
                   {}},
        FigureCase{"Deviation",
                   "1 2 3 4",
                   "odchylenie",
                   " 1.29099444873581",
                   "1.29099444873581",
                   "odchyl. stand.",
                   {}},
        FigureCase{"MedianOdd", "5 1 3", "mediana", " 3", "3", "mediana", {}},
        FigureCase{"MedianUnsortedEven", "9 1 7 3", "mediana", " 5", "5", "mediana", {}},
        FigureCase{"MeanBelowOne", "0.5 0.25", "srednia", " 0.375", "0.375", "srednia", {}},
        FigureCase{"MeanOfOne", "7", "srednia", " 7", "7", "srednia", {}},
        FigureCase{"MedianOfOne", "7", "mediana", " 7", "7", "mediana", {}},
        FigureCase{"VarianceOfOne", "7", "wariancja", "0", "0", "wariancja", {kFew}},
        FigureCase{"DeviationOfOne", "7", "odchylenie", "0", "0", "odchyl. stand.", {kFew}},
        FigureCase{"MeanOfNone", "", "srednia", " 0", "0", "srednia", {kFew}},
        FigureCase{"MedianOfNone", "", "mediana", " 0", "0", "mediana", {kFew}},
        FigureCase{"VarianceOfNone", "", "wariancja", " 0", "0", "wariancja", {kFew}},
        FigureCase{"DeviationOfNone", "", "odchylenie", " 0", "0", "odchyl. stand.", {kFew}}),
    [](const auto& info) { return std::string(info.param.name); });

// The median sorts 5 1 3 into 1 3 5 in the stored list; the later 2 is only appended.
TEST(Figures, MedianSortsTheListInPlace) {
    Session s;
    s.press("Check2 5 ZATW 1 ZATW 3 ZATW mediana 2 ZATW");
    // Sorted by the median, then 2 added at the end unsorted.
    EXPECT_EQ(statisticsOf(s.engine()).values(), (std::vector<Decimal>{1, 3, 5, 2}));
}

// The order must be exactly the one the exchange sort of the original design leaves.
TEST(Figures, MedianSortGivesTheExchangeSortOrder) {
    // A linear congruential sequence gives 200 values from −25 to 24. Each is typed as its
    // absolute value, with +/- added for a negative one. The expected order comes from full passes
    // of adjacent swaps made only when a value is strictly greater.
    Session s;
    s.press("Check2");
    std::vector<Decimal> expected;
    unsigned seed = 12345;
    for (int i = 0; i < 200; ++i) {
        seed = seed * 1103515245 + 12345;
        const int value = static_cast<int>(seed >> 16) % 50 - 25;  // many equal values
        expected.push_back(Decimal(value));
        s.press(std::to_string(std::abs(value)) + (value < 0 ? " +/-" : "") + " ZATW");
    }
    for (std::size_t pass = 0; pass < expected.size(); ++pass) {
        for (std::size_t k = 0; k + 1 < expected.size(); ++k) {
            if (expected[k] > expected[k + 1])
                std::swap(expected[k], expected[k + 1]);
        }
    }
    s.press("mediana");
    EXPECT_EQ(statisticsOf(s.engine()).values(), expected);
}

// A figure shown is a number of its own: the next digit starts a new one. Without a figure
// (an empty list) the number being typed goes on.
TEST(Figures, ShownFigureStartsANewNumber) {
    // After each figure the digit 3 replaces the typed 9. With one value, mean shows its box and
    // no figure, so the 3 extends the 7 into 73.
    for (const char* key : {"srednia", "mediana", "wariancja", "odchylenie"}) {
        Session s;
        s.press("Check2 5 ZATW 7 ZATW 9");
        s.press(key);
        s.press("3");
        EXPECT_EQ(s.window.display, "3") << key;
    }
    Session s;
    s.press("Check2 7 srednia 3");
    EXPECT_EQ(s.window.display, "73");
    EXPECT_EQ(s.boxTexts(), std::vector<std::string>{"za mało danych"});
}

// The mean of 2 and 4 is 3 and becomes the second operand: 10 + 3 = 13.
TEST(Figures, FigureIsTheNextOperand) {
    Session s;
    s.press("Check2 2 ZATW 4 ZATW 10 + srednia =");
    EXPECT_EQ(s.window.display, " 13");
}

// The pasted value is 1.7E+308, typed as 17 followed by 307 zeros. The median of two equal values
// must come out as that same number with no box.
TEST(Figures, MedianOfHugeValuesIsFinite) {
    Session s;
    const std::string huge = "17" + std::string(307, '0');
    s.press("Check2");
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(s.paste(huge));
        s.press("ZATW");
    }
    s.press("mediana");
    EXPECT_EQ(s.window.display, " 1.7E+308");
    EXPECT_TRUE(s.window.boxes.empty());
    // Their sum is beyond the calculator's range but not the decimal format's: the mean is whole.
    s.press("srednia");
    EXPECT_EQ(s.window.display, " 1.7E+308");
    EXPECT_TRUE(s.window.boxes.empty());
    EXPECT_EQ(s.panel(3), "srednia");
    EXPECT_EQ(statisticsOf(s.engine()).values().size(), 2u);
}

TEST(Figures, FullListRefusesMoreAndKeepsItIntact) {
    Session s;
    s.press("Check2 2");
    // The first click confirms the 2 and each later click adds a 0, filling the list to
    // kMaxValues. The extra 9 is refused with a critical box containing "pełna", and the list is
    // left unchanged. The sum stays 2, so the mean is 2 divided by the count.
    for (int i = 0; i < kMaxValues; ++i) s.front.click(Control::zatwierdz);
    const auto& values = statisticsOf(s.engine()).values();
    ASSERT_EQ(values.size(), static_cast<std::size_t>(kMaxValues));
    s.press("9 ZATW");
    EXPECT_EQ(values.size(), static_cast<std::size_t>(kMaxValues));
    EXPECT_EQ(values.front(), 2);
    EXPECT_EQ(values.back(), 0);
    ASSERT_EQ(s.window.boxes.size(), 1u);
    EXPECT_NE(s.window.boxes[0].text.find("pełna"), std::string::npos);
    EXPECT_EQ(s.window.boxes[0].icon, Icon::Critical);
    s.press("srednia");
    EXPECT_EQ(s.window.display, " 6.10370189519944E-05");  // 2 / 32767
}

class StatisticsTape : public testing::Test {
  protected:
    // Each test gets its own temporary folder, so the tape file starts absent.
    TempDir dir;
    std::string tape = dir.file("tasma.txt");
};

TEST_F(StatisticsTape, BlockWithDataInWindows1250) {
    Session s;
    s.window.fileAnswer = tape;
    // Check1 turns the tape on and Command1 chooses the file. The mean's block writes "DANE:", the
    // values in the order typed (the mean does not sort), then the figure line.
    s.press("Check1 Command1 Check2 3 ZATW 1 ZATW 2 ZATW srednia");
    EXPECT_EQ(bytesOf(tape), tapeLines({"DANE:", " 3", " 1", " 2",
                                        "\x9C"
                                        "rednia =  2"}));
}

// The display shows " 0.5"; the tape keeps its own form, " .5".
TEST_F(StatisticsTape, FigureBelowOneKeepsTheTapeForm) {
    Session s;
    s.window.fileAnswer = tape;
    s.press("Check1 Command1 Check2 0 ZATW 1 ZATW srednia");
    EXPECT_EQ(s.window.display, " 0.5");
    EXPECT_EQ(bytesOf(tape), tapeLines({"DANE:", " 0", " 1",
                                        "\x9C"
                                        "rednia =  .5"}));
}

// The median sorts first, so its block and every later one list 1 3 5. The variance is (4 + 0 + 4)
// / 2 = 4, and the deviation is its root, 2.
TEST_F(StatisticsTape, BlocksSeeTheMedianSort) {
    Session s;
    s.window.fileAnswer = tape;
    s.press("Check1 Command1 Check2 5 ZATW 1 ZATW 3 ZATW mediana srednia wariancja odchylenie");
    EXPECT_EQ(bytesOf(tape), tapeLines({"DANE:",
                                        " 1",
                                        " 3",
                                        " 5",
                                        "Mediana =  3",
                                        "DANE:",
                                        " 1",
                                        " 3",
                                        " 5",
                                        "\x9C"
                                        "rednia =  3",
                                        "DANE:",
                                        " 1",
                                        " 3",
                                        " 5",
                                        "Wariancja =  4",
                                        "DANE:",
                                        " 1",
                                        " 3",
                                        " 5",
                                        "Odchylenie =  2"}));
}

// The mean of an empty list and the variance and deviation of one value each raise a box, and none
// writes a block.
TEST_F(StatisticsTape, NoBlockForTooFewValues) {
    Session s;
    s.window.fileAnswer = tape;
    s.press("Check1 Command1 Check2 srednia 4 ZATW wariancja odchylenie");
    EXPECT_EQ(bytesOf(tape), "");
    EXPECT_EQ(s.window.boxes.size(), 3u);
}

// No file chosen: each line of the block asks; once a file is chosen the line that asked and
// the rest of the block go to it.
TEST_F(StatisticsTape, QuestionInTheMiddleOfABlock) {
    // Without Command1 each line asks in a Yes/No box. The two No answers drop "DANE:" and " 3".
    // The Yes opens the file dialog once, and " 1", " 2" and the mean line go to the file.
    Session s;
    s.window.fileAnswer = tape;
    s.window.nextAnswers = {Answer::No, Answer::No, Answer::Yes};
    s.press("Check1 Check2 3 ZATW 1 ZATW 2 ZATW srednia");
    EXPECT_EQ(s.window.boxes.size(), 3u);
    EXPECT_EQ(s.window.dialogs, 1);
    EXPECT_EQ(bytesOf(tape), tapeLines({" 1", " 2",
                                        "\x9C"
                                        "rednia =  2"}));
}

// The multiplication's line follows the tape switch like every other line.
TEST_F(StatisticsTape, MultiplicationLineOnlyWithTapeSwitch) {
    // With statistics on but the tape off, 3 * 4 asks nothing and writes nothing. Once Check1 is
    // on, the same sum raises one Yes/No box, and its line reaches the file.
    Session s;
    s.window.fileAnswer = tape;
    s.press("Check2 3 * 4 =");
    EXPECT_TRUE(s.window.boxes.empty());
    EXPECT_EQ(s.window.display, " 12");
    EXPECT_EQ(s.window.dialogs, 0);
    s.press("Check1 3 * 4 =");
    ASSERT_EQ(s.window.boxes.size(), 1u);
    EXPECT_EQ(s.window.boxes[0].buttons, Buttons::YesNo);
    EXPECT_EQ(bytesOf(tape), tapeLines({" 3 *  4 =  12"}));
}

TEST_F(StatisticsTape, MultiplicationLineAnsweredNo) {
    Session s;
    // Answering No opens no file dialog, yet the chain still holds the total 12.
    s.window.yesNoAnswer = Answer::No;
    s.press("Check1 Check2 3 * 4 =");
    ASSERT_EQ(s.window.boxes.size(), 1u);
    EXPECT_EQ(s.window.display, " 12");
    EXPECT_EQ(chainOf(s.engine()).state().total, 12);
    EXPECT_EQ(s.window.dialogs, 0);
}

}  // namespace
}  // namespace rachomat::test
