// The tape on screen: every step's rows, recalled, copied and cleared, through the front end as
// a window drives it.
#include <gtest/gtest.h>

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

// Every step is a row of the tape on screen, with the text the file gets for it, whether or
// not the file is on; with the file on, the rows and the file's lines are the same.
TEST(TapeRows, TheFileLinesOfEveryStepKind) {
    TempDir dir;
    Session s;
    s.window.fileAnswer = dir.file("t.txt");
    s.press("Check1 Command1");
    s.press("1 2 + 3 + 4 = 5 0 + 10 % 9 sqr 30 +/- sin MS 2 M+ 1 M- MR MC");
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

// Each row copied as its text, a tab and its number with the system's separator (nothing after
// the tab without one), in the order the rows stand, one a line.
TEST(TapeRows, CopiedOneALineWithTheirNumbersAfterATab) {
    const std::pair<const char*, const char*> cases[] = {
        {".", " 2.5 *  3 =  7.5\t7.5\nMC\t\n 7.5 *  2 =  15\t15\n"},
        {",", " 2.5 *  3 =  7.5\t7,5\nMC\t\n 7.5 *  2 =  15\t15\n"},
    };
    for (const auto& [separator, copied] : cases) {
        Session s(separator);
        s.press("2.5 * 3 = MC * 2 =");
        s.front.copyTapeRows({2, 0, 1});
        EXPECT_EQ(s.window.clipboard, copied) << separator;
    }
}

}  // namespace
}  // namespace rachomat::test
