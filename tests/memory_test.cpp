// The memory register and the tape on screen, through the front end as a window drives them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/inspection.h"
#include "frontend/frontend.h"
#include "tape/tape_io.h"
#include "tests/desk_cases.h"
#include "tests/session.h"
#include "tests/temp_dir.h"

namespace rachomat::test {
namespace {

// Keys of a memory case: the names keyNames() reads, and MS, M+, M-, MR, MC for the memory's
// commands (Ctrl+M, Ctrl+P, Ctrl+Q, Ctrl+R, Ctrl+L).
void press(Session& s, const std::string& keys) {
    std::istringstream words(keys);
    for (std::string word; words >> word;) {
        const char letter = word == "MS"   ? 'M'
                            : word == "M+" ? 'P'
                            : word == "M-" ? 'Q'
                            : word == "MR" ? 'R'
                            : word == "MC" ? 'L'
                                           : 0;
        if (letter != 0) {
            KeyStroke ctrl;
            ctrl.ctrl = true;
            ctrl.letter = letter;
            ASSERT_TRUE(s.front.key(ctrl)) << word;
        } else {
            s.press(word);
        }
    }
}

struct MemoryCase {
    const char* name;
    const char* before;  // pasted first, or nothing
    const char* keys;
    const char* display;
    const char* memory;  // as the screen names it: "" while it holds 0
    std::vector<std::string> boxes;
};

class Memory : public testing::TestWithParam<MemoryCase> {};

TEST_P(Memory, DisplayAndRegister) {
    const MemoryCase& c = GetParam();
    Session s;
    if (*c.before != '\0') {
        ASSERT_TRUE(s.paste(c.before));
    }
    press(s, c.keys);
    EXPECT_EQ(s.window.display, c.display);
    EXPECT_EQ(s.window.shown.memory, c.memory);
    EXPECT_EQ(s.boxTexts(), c.boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Register, Memory,
    testing::Values(
        MemoryCase{
            "AddsFinishingThePendingProducts", "", "1 2 * 3 M+ 5 * 4 M+ MR", " 56", "56", {}},
        MemoryCase{"StoreThenSubtract", "", "1 0 0 MS 2 5 M- MR", " 75", "75", {}},
        MemoryCase{"ExactThirds", "", "1 / 3 = M+ M+ M+ MR", " 1", "1", {}},
        MemoryCase{"RecallIsTheNumberEntered", "", "5 MS CE 2 + MR =", " 7", "5", {}},
        MemoryCase{"ClearEntryLeavesIt", "", "5 MS CE MR", " 5", "5", {}},
        MemoryCase{"DeleteModeAndTapeSwitchLeaveIt",
                   "",
                   "5 MS Del Check2 Check2 Check1 Check1",
                   " 0",
                   "5",
                   {}},
        MemoryCase{"ClearEmptiesIt", "", "1 2 * 3 M+ MC", " 36", "", {}},
        MemoryCase{"RecallOfAFraction", "", "1 / 2 = MS CE MR", " 0.5", "0.5", {}},
        MemoryCase{"NextDigitStartsANewNumber", "", "7 MS 8", "8", "7", {}},
        MemoryCase{
            "BeyondTheRangeChangesNothing", "1E308", "MS M+", " 1E+308", "1E+308", {kOutOfRange}},
        MemoryCase{"RefusedDivisionStoresNothing", "", "8 / 0 M+", "0", "", {kDivisionByZero}}),
    [](const auto& info) { return std::string(info.param.name); });

// What a screen reader hears: the memory after MS, M+ and M-, that it is empty after MC, and
// the number after MR.
TEST(MemoryHeard, AfterEachCommand) {
    Session s(",");
    const auto heard = [&s](const std::string& keys) {
        s.window.announced.clear();
        press(s, keys);
        return s.window.announced;
    };
    EXPECT_EQ(heard("2 . 5 MS"), std::vector<std::string>{"Pamięć M: 2,5"});
    EXPECT_EQ(heard("4 M+"), std::vector<std::string>{"Pamięć M: 6,5"});
    press(s, "CE");
    EXPECT_EQ(heard("MR"), std::vector<std::string>{"6.5"});
    EXPECT_EQ(heard("MC"), std::vector<std::string>{"Pamięć M pusta"});
    EXPECT_EQ(heard("0 MS"), std::vector<std::string>{"Pamięć M: 0"});
}

// Every step is a row of the tape on screen, with the text the file gets for it, whether or
// not the file is on; with the file on, the rows and the file's lines are the same.
TEST(TapeRows, TheFileLinesOfEveryStepKind) {
    TempDir dir;
    Session s;
    s.window.fileAnswer = dir.file("t.txt");
    s.press("Check1 Command1");
    press(s, "1 2 + 3 + 4 = 5 0 + 10 % 9 sqr 30 +/- sin MS 2 M+ 1 M- MR MC");
    s.press("Check2 3 ZATW 1 ZATW srednia");
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < s.engine().tapeRows().size(); ++row)
        rows.push_back(s.engine().tapeRows()[row].text);
    EXPECT_EQ(rows, (std::vector<std::string>{" 12 + 3 suma koncowa= 15", " 15 +  4 =  19",
                                              " 50 +  10 % =  55", "sqr  9 =  3", "SinX -30 = -.5",
                                              "MS -.5", "M+  2 =  1.5", "M-  1 =  .5", "MR  .5",
                                              "MC", "DANE:", " 3", " 1", "średnia =  2"}));
    std::string lines;
    for (const std::string& row : rows) lines += tape_io::toWindows1250(row) + "\r\n";
    EXPECT_EQ(bytesOf(dir.file("t.txt")), lines);
    EXPECT_EQ(s.window.shown.tapeRows, rows.size());
}

TEST(TapeRows, KeptWhileTheFileIsOff) {
    Session s;
    s.press("2 + 3 =");
    ASSERT_EQ(s.engine().tapeRows().size(), 1u);
    EXPECT_EQ(s.engine().tapeRows()[0].text, " 2 +  3 =  5");
    EXPECT_TRUE(s.window.boxes.empty());
}

// A row's number goes on the display exactly, as MR puts the memory; a row without one does
// nothing. Clearing the rows leaves the file and the memory alone.
TEST(TapeRows, RecallAndClear) {
    Session s;
    s.press("1 / 3 = Check2 4 ZATW srednia");
    // " 1 /  3 =  .333333333333333", "DANE:", " 4", "średnia =  4"
    ASSERT_EQ(s.engine().tapeRows().size(), 4u);
    s.press("CE");
    EXPECT_TRUE(s.front.recallTapeRow(0));
    EXPECT_EQ(s.window.display, " 0.333333333333333");
    EXPECT_EQ(entryOf(s.engine()).value(), Decimal(1) / 3);
    s.press("* 3 =");
    EXPECT_EQ(s.window.display, " 1");
    const std::string before = s.window.display;
    EXPECT_TRUE(s.front.recallTapeRow(1));  // "DANE:" has no number
    EXPECT_EQ(s.window.display, before);
    EXPECT_TRUE(s.front.recallTapeRow(2));
    EXPECT_EQ(s.window.display, " 4");
    s.press("5");
    EXPECT_EQ(s.window.display, "5");  // a recalled number is not typed on
    EXPECT_TRUE(s.front.recallTapeRow(99));
    EXPECT_EQ(s.window.display, "5");
    s.front.clearTapeRows();
    EXPECT_TRUE(s.engine().tapeRows().empty());
    EXPECT_EQ(s.window.shown.tapeRows, 0u);
}

TEST(TapeRows, CopiedOneALine) {
    Session s;
    s.press("2 + 3 = * 2 =");
    s.front.copyTapeRows({0, 1});
    EXPECT_EQ(s.window.clipboard, " 2 +  3 =  5\n 5 *  2 =  10\n");
}

// Ctrl+T asks the window for the tape on screen; nothing of the calculation changes.
TEST(TapeRows, CtrlTTogglesThePane) {
    Session s;
    s.press("4 2");
    KeyStroke t;
    t.ctrl = true;
    t.letter = 'T';
    EXPECT_TRUE(s.front.key(t));
    EXPECT_TRUE(s.window.tapePaneShown);
    EXPECT_TRUE(s.front.key(t));
    EXPECT_FALSE(s.window.tapePaneShown);
    EXPECT_EQ(s.window.display, "42");
}

}  // namespace
}  // namespace rachomat::test
