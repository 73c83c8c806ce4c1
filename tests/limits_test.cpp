// The extremes through every key: the longest numbers a paste puts on the display, the largest
// and smallest reals, a full data list. Each key answers with a number or with a clear box,
// never with a text holding "inf" or "nan", and leaves the engine's parts consistent.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/inspection.h"
#include "tests/session.h"
#include "tests/temp_dir.h"

namespace rachomat::test {
namespace {

bool sane(const std::string& text) {
    return text.find("inf") == std::string::npos && text.find("nan") == std::string::npos;
}

void expectSane(Session& s, const std::string& what) {
    EXPECT_EQ(s.window.display, s.screen().display) << what;
    EXPECT_FALSE(s.window.display.empty()) << what;
    EXPECT_TRUE(sane(s.window.display)) << what << ": " << s.window.display;
    for (const auto& panel : s.window.panels) EXPECT_TRUE(sane(panel)) << what << ": " << panel;
    const auto& exact = entryOf(s.engine()).state().exact;
    EXPECT_TRUE(!exact || inRange(*exact)) << what;
    const Chain::State& chain = chainOf(s.engine()).state();
    EXPECT_TRUE(inRange(chain.total) && inRange(chain.firstOperand)) << what;
    EXPECT_LE(statisticsOf(s.engine()).values().size(), static_cast<std::size_t>(kMaxValues));
    for (const auto& box : s.window.boxes) EXPECT_FALSE(box.text.empty()) << what;
}

// A number on the display as a paste puts it: the keys type 15 significant digits at most, a
// paste any number of them.
void pasteLong(Session& s, const std::string& typed) {
    s.engine().run(Command::Paste, typed);
    s.front.start();  // draws the screen again
}

struct Extreme {
    const char* name;
    std::string typed;  // what the paste puts on the display
};

class ExtremeEntry : public testing::TestWithParam<Extreme> {};

// A session in statistics mode with the tape on, two values in the list, a pending addition,
// and the extreme number on the display; then one key.
TEST_P(ExtremeEntry, EveryKeyAnswersOrExplains) {
    const Extreme& e = GetParam();
    for (const Control c : allControls()) {
        if (layoutEntry(c).kind != ControlKind::Button)
            continue;
        TempDir dir;
        Session s;
        s.window.fileAnswer = dir.file("tasma.txt");
        s.press("Check1 Command1 Check2 3 ZATW 4 ZATW 7 + 1");
        pasteLong(s, e.typed);
        ASSERT_TRUE(s.front.click(c)) << controlName(c);
        expectSane(s, std::string(e.name) + " then " + controlName(c));
        const std::string tape = bytesOf(dir.file("tasma.txt"));
        EXPECT_TRUE(sane(tape)) << controlName(c);
        EXPECT_TRUE(tape.empty() || tape.ends_with("\r\n")) << controlName(c);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ExtremeEntry,
    testing::Values(Extreme{"ThirtyThousandDigits", std::string(30000, '7')},
                    Extreme{"LongFraction", "0." + std::string(30000, '3')},
                    Extreme{"LargestReal", "17976931348623157" + std::string(292, '0')},
                    Extreme{"JustAboveLargestReal", "17976931348623159" + std::string(292, '0')},
                    Extreme{"SmallestNormal", "0." + std::string(307, '0') + "22250738585072014"},
                    Extreme{"SmallestDenormal", "0." + std::string(323, '0') + "5"},
                    Extreme{"BelowSmallestDenormal", "0." + std::string(400, '0') + "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Limits, LargestRealThroughTheFunctionKeys) {
    Session s;
    s.press("CE");
    pasteLong(s, "17976931348623157" + std::string(292, '0'));
    s.press("sqr");
    EXPECT_EQ(s.window.display, "1.34078079299426E+154");
    EXPECT_TRUE(s.window.boxes.empty());
    // The root is exact to 34 digits; its square, rounded in the 34th digit, lands just beyond
    // the largest number, and is refused like any other.
    s.press("x2");
    ASSERT_EQ(s.window.boxes.size(), 1u);
    EXPECT_EQ(s.window.display, "1.34078079299426E+154");
    EXPECT_EQ(s.panel(3), "pierwiastek");
    // The root as shown, rounded up to 15 digits and typed back, squares beyond it too.
    s.window.clipboard = "1.34078079299426E+154";
    ASSERT_TRUE(s.front.paste());
    s.press("x2");
    ASSERT_EQ(s.window.boxes.size(), 2u);
    EXPECT_EQ(s.window.boxes[1].icon, Icon::Critical);
    EXPECT_EQ(s.window.display, " 1.34078079299426E+154");
    EXPECT_EQ(s.panel(3), "pierwiastek");
    s.press("CE");
    ASSERT_TRUE(s.paste("1" + std::string(154, '0')));
    s.press("x2");
    EXPECT_EQ(s.window.display, "1E+308");
    EXPECT_EQ(s.window.boxes.size(), 2u);
}

// Typed, it keeps the text it was typed with (the sign key included); as a result of its own it
// is written anew. Below the smallest double, numbers are kept as decimals.
TEST(Limits, TinyNumbersAreShownInExponentNotation) {
    Session s;
    const std::string typed = "0." + std::string(323, '0') + "5";
    s.press("CE " + typed + " +/-");
    EXPECT_EQ(s.window.display, "-" + typed);
    s.press("=");
    EXPECT_EQ(s.window.display, "-5E-324");
    s.press("+/- +/-");
    EXPECT_EQ(s.window.display, "-5E-324");
    s.press("x2");
    EXPECT_EQ(s.window.display, "2.5E-647");
    EXPECT_TRUE(s.window.boxes.empty());
}

TEST(Limits, FullListThroughEveryStatisticsKey) {
    Session s;
    s.press("Check2");
    for (int i = 1; i <= kMaxValues; ++i) {
        s.window.clipboard = std::to_string(kMaxValues + 1 - i);  // in falling order
        ASSERT_TRUE(s.front.paste());
        s.front.click(Control::zatwierdz);
    }
    ASSERT_EQ(statisticsOf(s.engine()).values().size(), static_cast<std::size_t>(kMaxValues));
    s.press("srednia");
    EXPECT_EQ(s.window.display, " 16384");
    s.press("mediana");
    EXPECT_EQ(s.window.display, " 16384");
    EXPECT_EQ(statisticsOf(s.engine()).values().front(), 1);
    EXPECT_EQ(statisticsOf(s.engine()).values().back(), kMaxValues);
    s.press("wariancja");
    EXPECT_EQ(s.window.display, " 89475754.6666667");  // n (n + 1) / 12
    s.press("odchylenie");
    EXPECT_EQ(s.window.display, " 9459.16247173431");
    EXPECT_TRUE(s.window.boxes.empty());
}

TEST(Limits, FullListOfHugeValues) {
    Session s;
    s.press("Check2");
    const std::string huge = "1" + std::string(308, '0');
    s.window.clipboard = huge;
    for (int i = 0; i < kMaxValues; ++i) {
        ASSERT_TRUE(s.front.paste());
        s.front.click(Control::zatwierdz);
    }
    s.press("mediana");
    EXPECT_EQ(s.window.display, " 1E+308");
    // The sums go beyond the calculator's range but not beyond the decimal format's, so the
    // figures come out whole.
    s.press("srednia");
    EXPECT_EQ(s.window.display, " 1E+308");
    s.press("wariancja");
    EXPECT_EQ(s.window.display, " 0");
    s.press("odchylenie");
    EXPECT_EQ(s.window.display, " 0");
    EXPECT_EQ(s.panel(3), "odchyl. stand.");
    EXPECT_TRUE(s.window.boxes.empty());
    expectSane(s, "full list of huge values");
}

}  // namespace
}  // namespace rachomat::test
