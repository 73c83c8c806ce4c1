// The tape pane as both windows draw and keep it: a row too wide for the pane is cut in the
// middle so that its end, the result, stays in sight; and the width a person dragged the pane to
// is kept for the next run, never narrower than the default.
#include <gtest/gtest.h>

#include <string>

#include "frontend/actions.h"
#include "frontend/frontend.h"
#include "frontend/presentation.h"
#include "frontend/recording_window.h"

namespace rachomat::test {
namespace {

// A face in which each character (of UTF-8) is a pixel wide, and the ellipsis `ellipsis` pixels.
MeasureWidth face(int ellipsis) {
    return [ellipsis](const std::string& text) {
        int width = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
                continue;
            width += text.compare(i, 3, "\u2026") == 0 ? ellipsis : 1;
        }
        return width;
    };
}

TEST(TapePane, ARowTooWideIsCutInTheMiddleKeepingMoreOfItsEnd) {
    const std::string division = "999.38 / 1.23 = 812.50406504065";  // 31 characters
    const struct {
        std::string text;
        int room;
        int ellipsis;
        std::string shown;
    } cases[] = {
        {division, 31, 1, division},
        {division, 40, 1, division},
        // 29 characters and the ellipsis: 9 from the front, 20 from the end.
        {division, 30, 1, "999.38 / \u202623 = 812.50406504065"},
        // 15 and the ellipsis: 5 and 10.
        {division, 16, 1, "999.3\u20260406504065"},
        // The ellipsis is measured as the face draws it: three pixels leave room for 13.
        {division, 16, 3, "999.\u2026406504065"},
        {division, 2, 1, "\u20265"},
        // Even with no room at all, the row shows that it has text.
        {division, 1, 1, "\u2026"},
        {division, 0, 1, "\u2026"},
        // Cut between characters, never inside one.
        {"ąćęłńóśźżąćęłńóś", 10, 1, "ąćę\u2026ćęłńóś"},
        {"", 0, 1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tapeRowShown(c.text, c.room, face(c.ellipsis)), c.shown)
            << c.text << " in " << c.room;
    }
}

TEST(TapePane, TheWidthIsShownAndKeptWithinItsBounds) {
    const struct {
        int twips;
        int shown;
        int kept;
    } cases[] = {
        {0, kTapePaneWidth, 0},
        {-5, kTapePaneWidth, 0},
        {kTapePaneWidth - 15, kTapePaneWidth, 0},
        {kTapePaneWidth, kTapePaneWidth, 0},
        {kTapePaneWidth + 15, kTapePaneWidth + 15, kTapePaneWidth + 15},
        {kTapePaneMostWidth, kTapePaneMostWidth, kTapePaneMostWidth},
        {kTapePaneMostWidth + 1, kTapePaneMostWidth, kTapePaneMostWidth},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tapePaneWidthShown(c.twips), c.shown) << c.twips;
        EXPECT_EQ(tapePaneWidthKept(c.twips), c.kept) << c.twips;
    }
}

// The front end starts with the width a window kept, keeps a new one when the pane is dragged,
// and keeps it along with every other setting that changes.
TEST(TapePane, TheDraggedWidthIsKeptWithTheOtherSettings) {
    RecordingWindow window;
    Frontend front(window, ".");
    KeptSettings kept;
    kept.tapePaneShown = true;
    kept.tapePaneWidth = kTapePaneWidth + 1000;
    front.start(kept);
    EXPECT_EQ(front.tapePaneWidth(), kTapePaneWidth + 1000);
    front.resizeTapePane(kTapePaneWidth + 2000);
    EXPECT_EQ(front.tapePaneWidth(), kTapePaneWidth + 2000);
    EXPECT_EQ(window.kept.tapePaneWidth, kTapePaneWidth + 2000);
    EXPECT_TRUE(front.perform(actionOf(Command::Decimals2)));
    EXPECT_EQ(window.kept.places, DecimalPlaces::Two);
    EXPECT_EQ(window.kept.tapePaneWidth, kTapePaneWidth + 2000);
    front.toggleTapePane();
    EXPECT_FALSE(window.kept.tapePaneShown);
    EXPECT_EQ(window.kept.tapePaneWidth, kTapePaneWidth + 2000);
    // Dragged back to the default or narrower: the default, kept as 0.
    front.resizeTapePane(kTapePaneWidth - 300);
    EXPECT_EQ(front.tapePaneWidth(), kTapePaneWidth);
    EXPECT_EQ(window.kept.tapePaneWidth, 0);
}

TEST(TapePane, AKeptWidthNarrowerThanTheDefaultStartsAtTheDefault) {
    RecordingWindow window;
    Frontend front(window, ".");
    KeptSettings kept;
    kept.tapePaneWidth = 100;
    front.start(kept);
    EXPECT_EQ(front.tapePaneWidth(), kTapePaneWidth);
    front.resizeTapePane(kTapePaneWidth + 150);
    EXPECT_EQ(window.kept.tapePaneWidth, kTapePaneWidth + 150);
}

}  // namespace
}  // namespace rachomat::test
