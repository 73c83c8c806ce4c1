// The memory register, through the front end as a window drives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/frontend.h"
#include "tests/desk_cases.h"
#include "tests/session.h"

namespace rachomat::test {
namespace {

// One register scenario: an optional number pasted first, the keys pressed, then the display, the
// memory panel's text and the message box texts expected afterwards.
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
    // Only a non-empty before is pasted, and a refused paste stops the case before any key is
    // pressed.
    if (*c.before != '\0') {
        ASSERT_TRUE(s.paste(c.before));
    }
    s.press(c.keys);
    EXPECT_EQ(s.window.display, c.display);
    EXPECT_EQ(s.window.shown.memory, c.memory);
    EXPECT_EQ(s.boxTexts(), c.boxes);
}

// In AddsFinishingThePendingProducts, M+ first finishes 12 * 3 and adds 36, then finishes 5 * 4
// and adds 20, so MR shows 56.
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
    // With the comma as separator, the memory announcements use it (2,5), while the MR
    // announcement is the number with a point (6.5).
    Session s(",");
    // The announcements are cleared first, so each call returns only what its own keys announced.
    const auto heard = [&s](const std::string& keys) {
        s.window.announced.clear();
        s.press(keys);
        return s.window.announced;
    };
    EXPECT_EQ(heard("2 . 5 MS"), std::vector<std::string>{"Pamięć M: 2,5"});
    EXPECT_EQ(heard("4 M+"), std::vector<std::string>{"Pamięć M: 6,5"});
    // CE is pressed outside heard, so whatever it announces is not part of the MR check.
    s.press("CE");
    EXPECT_EQ(heard("MR"), std::vector<std::string>{"6.5"});
    EXPECT_EQ(heard("MC"), std::vector<std::string>{"Pamięć M pusta"});
    EXPECT_EQ(heard("0 MS"), std::vector<std::string>{"Pamięć M: 0"});
}

}  // namespace
}  // namespace rachomat::test
