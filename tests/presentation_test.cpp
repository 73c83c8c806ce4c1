// What both windows decide alike about how a control shows itself: its hints, a box's line
// breaks, and the face a text fits in, measured here by a stand-in for a window's fonts.
#include "frontend/presentation.h"

#include <gtest/gtest.h>

#include <string>

namespace rachomat::test {
namespace {

// A face in which every character (of UTF-8) is as wide as the size and as tall as twice it.
int charactersIn(const std::string& text) {
    int n = 0;
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

Extent measure(const std::string& text, double size) {
    return {static_cast<int>(charactersIn(text) * size), static_cast<int>(2 * size)};
}

constexpr FaceSizes kHalfPoints{9, 7, 0.5};

TEST(Presentation, HintsGiveTheKeysAsShownAndAsSpoken) {
    const ControlHints plus = hintsOf(layoutEntry(Control::dodaj));
    EXPECT_EQ(plus.tooltip, "Klawisz: +");
    EXPECT_EQ(plus.description, "Klawisz: plus");
    const ControlHints ce = hintsOf(layoutEntry(Control::przyciskce));
    EXPECT_EQ(ce.tooltip, "Klawisz: Esc (raz: liczba, dwa razy: wszystko)");
    EXPECT_EQ(ce.description, "Klawisz: Esc (raz: liczba, dwa razy: wszystko)");
    const ControlHints sign = hintsOf(layoutEntry(Control::znak));
    EXPECT_EQ(sign.tooltip, "Klawisz: F9");
    const ControlHints display = hintsOf(layoutEntry(Control::wyswietlacz));
    EXPECT_EQ(display.tooltip, kDisplayKeysHint);
    EXPECT_EQ(display.description, kDisplayKeysHint);
    const ControlHints about = hintsOf(layoutEntry(Control::Command2));
    EXPECT_EQ(about.tooltip, "");
    EXPECT_EQ(about.description, "");
}

TEST(Presentation, BoxTextsBreakLinesWithLineFeeds) {
    EXPECT_EQ(boxText("Żaden plik nie został otwarty\rczy chcesz teraz otworzyć?"),
              "Żaden plik nie został otwarty\nczy chcesz teraz otworzyć?");
    EXPECT_EQ(boxText("Wpisz dane!!!"), "Wpisz dane!!!");
}

TEST(Presentation, TextGetsTheLargestSizeItFits) {
    EXPECT_EQ(fitSize("12345", {45, 100}, kHalfPoints, measure).size, 9);
    const FittedSize smaller = fitSize("12345", {40, 100}, kHalfPoints, measure);
    EXPECT_EQ(smaller.size, 8);
    EXPECT_TRUE(smaller.fits);
    // Never below the smallest size, and too wide even there.
    const FittedSize smallest = fitSize("1234567", {40, 100}, kHalfPoints, measure);
    EXPECT_EQ(smallest.size, 7);
    EXPECT_FALSE(smallest.fits);
    // A face too tall for the room does not fit either; a window's steps may be pixels.
    EXPECT_EQ(fitSize("1", {100, 21}, FaceSizes{12, 9, 1}, measure).size, 10);
}

TEST(Presentation, PanelTextIsWholeWhenItFits) {
    const PanelText whole = fitPanelText("0.333333333333", {120, 100}, kHalfPoints, measure);
    EXPECT_EQ(whole.size, 8.5);
    EXPECT_EQ(whole.text, "0.333333333333");
    EXPECT_FALSE(whole.tooltip);
}

TEST(Presentation, PanelTextTooWideIsCutInTheMiddle) {
    // Ten characters of 7 fit: nine of the text, five from the front, and the ellipsis.
    const PanelText cut = fitPanelText("-1234567890E-308", {70, 100}, kHalfPoints, measure);
    EXPECT_EQ(cut.size, 7);
    EXPECT_EQ(cut.text, "-1234\u2026-308");
    EXPECT_TRUE(cut.tooltip);
    // Cut between characters, never inside one.
    EXPECT_EQ(fitPanelText("ąćęłńóśźżąćęłńóś", {70, 100}, kHalfPoints, measure).text,
              "ąćęłń\u2026łńóś");
}

}  // namespace
}  // namespace rachomat::test
