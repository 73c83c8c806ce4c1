#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/command.h"
#include "core/formats.h"
#include "core/screen.h"
#include "frontend/layout.h"

// What both windows decide alike about how a control shows itself: its hints, the text of a
// message box, and the face a text fits its room in. Each window only measures texts in its own
// fonts and puts the answers on screen.
namespace rachomat {

// A control's tooltip, and its accessible description for a screen reader (the same keys, with
// every symbol in words); both empty for a control without keys. The display's give the keys
// that edit its number.
struct ControlHints {
    std::string tooltip;
    std::string description;
};
ControlHints hintsOf(const ControlLayout& c);

// A message box's text as a window shows it: the engine breaks its lines with a carriage return
// alone, the windows' boxes with a line feed.
std::string boxText(std::string_view text);

// The room a text has, or the room it takes: width and height in the window's pixels.
struct Extent {
    int width = 0;
    int height = 0;
};

// The sizes of face a window tries for a text, largest first, in the unit its fonts are made in
// (Qt: points, Windows: pixels): the nominal size, then each `step` smaller, down to `smallest`.
struct FaceSizes {
    double nominal;
    double smallest;
    double step;
};

// How a window measures a text (UTF-8) in a control's face made at a size.
using MeasureText = std::function<Extent(const std::string& text, double size)>;

// The size a text is shown at: the nominal one, made smaller only while the text would be cut
// off, never below the smallest. `fits` says whether the text fits at the size chosen.
struct FittedSize {
    double size;
    bool fits;
};
FittedSize fitSize(const std::string& text, Extent room, const FaceSizes& sizes,
                   const MeasureText& measure);

// A status panel's text as it is drawn: whole in the largest size it fits in; or, too wide even
// for the smallest, cut in the middle with "…" so that both its leading digits and an exponent
// stay in sight, as many characters as fit, half of them from either end (one more from the
// front when they are odd). Then a tooltip gives the whole text.
struct PanelText {
    double size;
    std::string text;
    bool tooltip;
};
PanelText fitPanelText(const std::string& text, Extent room, const FaceSizes& sizes,
                       const MeasureText& measure);

// The tape on screen ("Taśma"): a list to the right of the keypad, shown and hidden by an action
// of the table (frontend/actions.cpp).
// The window grows by its width; every original control keeps its place. Whether it is shown
// and its width are kept between runs, under these names.
inline constexpr const char* kTapePaneName = "Taśma";
inline constexpr int kTapePaneWidth = 7050;  // twips, beside the client area's 11235
// A person may drag the pane wider, never narrower than kTapePaneWidth; the width is kept in
// twips, 0 for the default. Wider than this it is taken as this (a window also keeps it within
// the screen).
inline constexpr int kTapePaneMostWidth = 100 * kTapePaneWidth;
// The edge a person drags, as a screen reader names it and as its tooltip tells.
inline constexpr const char* kTapePaneEdgeName = "Krawędź taśmy";
inline constexpr const char* kTapePaneEdgeHint = "Przeciągnij, aby poszerzyć taśmę";
// The width a pane kept as `kept` twips is shown at, and the width kept for a pane dragged to
// `twips`: 0 for the default or narrower.
int tapePaneWidthShown(int kept);
int tapePaneWidthKept(int twips);
inline constexpr const char* kSettingsOrganization = "Rachomat";
inline constexpr const char* kSettingsApplication = "Rachomat";
inline constexpr const char* kTapePaneShownSetting = "TapePaneShown";
inline constexpr const char* kTapePaneWidthSetting = "TapePaneWidth";
// The settings of results, kept in their replay words ("2", "A"; "5/4", "up").
inline constexpr const char* kDecimalPlacesSetting = "DecimalPlaces";
inline constexpr const char* kRoundingSetting = "Rounding";
// The VAT rate, kept in its replay word ("23", "8", "5").
inline constexpr const char* kVatRateSetting = "VatRate";
inline constexpr const char* kLogicSetting = "Logic";
// Whether the session is kept for the next run ("Pamiętaj sesję"): on unless turned off.
inline constexpr const char* kRememberSessionSetting = "RememberSession";

// The number texts as the screen writes them: its separator, places and rounding. The grand
// total, the tape's numbers handed over (printed, saved, copied) are written with them.
Formats screenFormats(const Screen& screen);

// The memory's indicator inside the display, at its left: "M" while the memory holds a number
// other than 0, nothing otherwise; its accessible description names the value
// ("Pamięć M: 56").
inline constexpr const char* kMemoryIndicator = "M";
std::optional<std::string> memoryIndicatorDescription(const Screen& screen);

// The grand total's indicator beside the memory's: "GT" while anything was added since it was
// last cleared, nothing otherwise. Its accessible description, which is also what a screen
// reader hears after GT, names the total in its plain form and the count: "Suma GT: 6,5,
// pozycji: 2". The plain form alone is what a script's line gives ("" while nothing was added).
inline constexpr const char* kGrandTotalIndicator = "GT";
std::string grandTotalText(const Screen& screen);
std::string grandTotalDescription(const Screen& screen);
std::optional<std::string> grandTotalIndicatorDescription(const Screen& screen);

// The settings inside the display, at its right edge, small: the count of amounts while it is
// above 0 ("n 3"), "Σ" while the adding machine's logic is on, and the settings of results
// while the places are not F ("2 5/4", "A ↓", "0 ↑"); nothing when none of them is shown. Its
// accessible description says them in words: "Pozycji: 3; logika: Sumator; miejsca po
// przecinku: 2, zaokrąglanie 5/4". What a screen reader hears when a setting changes is that
// setting's own description: "Miejsca po przecinku: 2, zaokrąglanie 5/4", "Logika: Sumator".
struct SettingsIndicator {
    std::string text;
    std::string description;
};
inline constexpr const char* kAddingMachineIndicator = "\u03A3";  // Σ
std::optional<SettingsIndicator> settingsIndicator(const Screen& screen);
// Whether the indicator shows anything else after a command than before it.
inline bool settingsIndicatorChanged(const Screen& before, const Screen& after) {
    return before.places != after.places || before.rounding != after.rounding ||
           before.logic != after.logic || before.items != after.items;
}
std::string settingsDescription(const Screen& screen);
std::string logicDescription(const Screen& screen);

}  // namespace rachomat
