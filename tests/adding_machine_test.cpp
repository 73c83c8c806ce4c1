// The adding machine's logic and the subtotal: columns of amounts through the front end and
// the engine, their tape lines, the logic's setting and a column kept by the session.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/inspection.h"
#include "tests/desk_cases.h"
#include "tests/session.h"
#include "tests/temp_dir.h"

namespace rachomat::test {
namespace {

class Columns : public testing::TestWithParam<ColumnCase> {};

TEST_P(Columns, DisplayItemsAndGrandTotal) {
    const ColumnCase& c = GetParam();
    Session s;
    s.press("CE");
    for (const std::string& setting : c.settings) ASSERT_TRUE(s.choose(setting)) << setting;
    for (const ColumnStep& step : c.steps) {
        s.press(step.keys);
        EXPECT_EQ(s.window.display, step.display) << step.keys;
        EXPECT_EQ(s.screen().items, step.items) << step.keys;
    }
    if (c.grandTotal != nullptr) {
        EXPECT_EQ(grandTotalText(s.screen()), c.grandTotal);
    }
    EXPECT_TRUE(s.window.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(AtTheDesk, Columns, testing::ValuesIn(columnCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The tape file: one amount a line with its sign after it, the subtotal's mark as the file's
// code page has it, the total with its count; the pane shows the subtotal's own mark.
TEST(AddingMachine, TapeLinesOfAColumn) {
    TempDir dir;
    Session s;
    s.window.fileAnswer = dir.file("tasma.txt");
    ASSERT_TRUE(s.choose("logic adding"));
    ASSERT_TRUE(s.choose("decimals A"));
    s.press("tape 1000 + 2000 - 3000 + ST = 250 * 4 = +");
    EXPECT_EQ(bytesOf(dir.file("tasma.txt")),
              " 10.00 +\r\n"
              " 20.00 -\r\n"
              " 30.00 +\r\n"
              " 20.00 <>\r\n"
              " 20.00 *  n=3\r\n"
              " 250.00 *  4.00 =  1000.00\r\n"
              " 1000.00 +\r\n");
    const TapeRows& rows = s.front.tapeRows();
    // On screen one amount a row: the product's factors and result, then its result added.
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < rows.size(); ++i)
        shown.push_back(amountCell(rows[i], Formats(".")) + " " + signCell(rows[i]));
    EXPECT_EQ(shown,
              (std::vector<std::string>{"10 +", "20 \u2212", "30 +", "20 \u25C7", "20 * n=3",
                                        "250 \u00D7", "4 =", "1\u00A0000 *", "1\u00A0000 +"}));
    EXPECT_EQ(rows[0].amount, Decimal(10));
    EXPECT_EQ(rows[4].amount, Decimal(20));
    // The total went into GT as one result; the product did not.
    EXPECT_EQ(s.screen().grandTotalCount, 1u);
    EXPECT_EQ(grandTotalText(s.screen()), "20.00");
}

// A change of logic ends a column without a total and says so on the tape; the indicator and
// a screen reader name the logic, the count shows while it is above 0.
TEST(AddingMachine, LogicChangedInAColumn) {
    TempDir dir;
    Session s;
    s.window.fileAnswer = dir.file("tasma.txt");
    EXPECT_FALSE(settingsIndicator(s.screen()));
    EXPECT_TRUE(s.front.key(strokeOf(actions()[actionOf(Command::NextLogic)].key)));
    EXPECT_EQ(s.screen().logic, Logic::AddingMachine);
    EXPECT_EQ(s.window.announced.back(), "Logika: Sumator");
    EXPECT_EQ(s.window.kept.logic, Logic::AddingMachine);
    s.press("tape 100 + 200 +");
    auto indicator = settingsIndicator(s.screen());
    ASSERT_TRUE(indicator);
    EXPECT_EQ(indicator->text, "n 2  \u03A3");
    EXPECT_EQ(indicator->description, "Pozycji: 2; logika: Sumator");
    EXPECT_TRUE(s.front.run(Command::LogicCalculator));
    EXPECT_EQ(s.screen().items, 0u);
    EXPECT_EQ(s.screen().grandTotalCount, 0u);
    EXPECT_EQ(bytesOf(dir.file("tasma.txt")), " 100 +\r\n 200 +\r\nzmiana logiki\r\n");
    EXPECT_FALSE(settingsIndicator(s.screen()));
    // The total is heard with its count; a total of nothing as its 0.
    EXPECT_TRUE(s.front.run(Command::LogicAddingMachine));
    s.press("1000 + 2000 + 3000 + =");
    EXPECT_EQ(s.window.announced.back(), "Suma 6000, pozycji 3");
    s.press("=");
    EXPECT_EQ(s.window.announced.back(), "0");
    s.press("5 + ST");
    EXPECT_EQ(s.window.announced.back(), "Podsuma 5");
    // The menus: a submenu "Logika" with its two choices, the one in force checked.
    std::vector<std::string> logic;
    for (const MenuEntry& e : s.front.menu(kWindowMenu)) {
        if (e.submenu == "Logika")
            logic.push_back(e.text + (e.checked ? "*" : ""));
    }
    EXPECT_EQ(logic, (std::vector<std::string>{"Kalkulator", "Sumator*"}));
}

// An amount that would take the column beyond the calculator's range is refused with the
// range's box, and the column stays as it was.
TEST(AddingMachine, ColumnOutOfRangeChangesNothing) {
    Session s;
    ASSERT_TRUE(s.choose("logic adding"));
    ASSERT_TRUE(s.paste("9E307"));
    s.press("+");
    ASSERT_TRUE(s.window.boxes.empty());
    const std::string total = s.window.display;
    s.press("+");  // the same amount again: 1.8E+308
    EXPECT_EQ(s.boxTexts(), std::vector<std::string>{kOutOfRange});
    EXPECT_EQ(s.window.display, total);
    EXPECT_EQ(s.screen().items, 1u);
    s.press("=");
    EXPECT_EQ(s.window.display, total);
    EXPECT_EQ(s.screen().grandTotalCount, 1u);
}

// The session keeps the logic and the column: the next run goes on with it.
TEST(AddingMachine, ColumnGoesOnAfterARestart) {
    TempDir dir;
    const std::string file = dir.file("session.txt");
    {
        Session s(KeptSettings{}, file);
        ASSERT_TRUE(s.choose("logic adding"));
        s.press("100 + 50 +");
        ASSERT_EQ(s.screen().items, 2u);
    }
    Session s(KeptSettings{}, file);
    EXPECT_EQ(s.screen().logic, Logic::AddingMachine);
    EXPECT_EQ(s.screen().items, 2u);
    s.press("+ =");
    EXPECT_EQ(s.window.display, " 200");
}

}  // namespace
}  // namespace rachomat::test
