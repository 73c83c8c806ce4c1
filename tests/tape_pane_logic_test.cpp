// The tape pane as both windows keep it: the width a person dragged the pane to is kept for the
// next run, never narrower than the default.
#include <gtest/gtest.h>

#include <string>

#include "frontend/actions.h"
#include "frontend/frontend.h"
#include "frontend/presentation.h"
#include "frontend/recording_window.h"

namespace rachomat::test {
namespace {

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
