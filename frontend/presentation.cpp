/*
 * Works out, apart from any window toolkit, how controls and status panels show themselves:
 * tooltips and accessible descriptions from the layout table, message box text, and the face size
 * that fits a room, measured by a function each window passes in. A panel too wide even at the
 * smallest size is then cut in the middle, one character more at a time, measuring again each
 * time. It also turns a Screen into the indicators' texts and spoken descriptions, and maps a
 * dragged tape pane's width to the width kept and the width shown.
 */
#include "frontend/presentation.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/formats.h"

namespace rachomat {
namespace {

bool fitsIn(Extent text, Extent room) {
    return text.width <= room.width && text.height <= room.height;
}

// Where each character of a UTF-8 text begins, and its end: a text is cut between characters.
std::vector<std::size_t> characterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A byte whose top two bits are 10 continues a UTF-8 character; any other byte starts one.
        // For example, "ać" (61 C4 87) gives starts 0 and 1, then the end 3.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    }
    starts.push_back(text.size());
    return starts;
}

}  // namespace

ControlHints hintsOf(const ControlLayout& c) {
    // Keys come first; only a display without keys gets the editing-keys hint, and every other
    // control gets two empty texts.
    if (c.hasKeys())
        return {keyHint(c), spokenKeyHint(c)};
    if (c.kind == ControlKind::Display)
        return {kDisplayKeysHint, kDisplayKeysHint};
    return {};
}

std::string boxText(std::string_view text) {
    std::string shown(text);
    // Each carriage return becomes a line feed on its own, so a CR LF pair turns into two line
    // feeds.
    std::replace(shown.begin(), shown.end(), '\r', '\n');
    return shown;
}

FittedSize fitSize(const std::string& text, Extent room, const FaceSizes& sizes,
                   const MeasureText& measure) {
    double size = sizes.nominal;
    // The loop stops at the first size that fits, or when one more step would go below the
    // smallest. With nominal 9, step 0.5 and smallest 7, it tries 9, 8.5 and so on down to 7.
    while (!fitsIn(measure(text, size), room) && size - sizes.step >= sizes.smallest)
        size -= sizes.step;
    // The final size is measured once more, because the loop also ends when the text still does
    // not fit.
    return {size, fitsIn(measure(text, size), room)};
}

PanelText fitPanelText(const std::string& text, Extent room, const FaceSizes& sizes,
                       const MeasureText& measure) {
    const FittedSize fitted = fitSize(text, room, sizes, measure);
    if (fitted.fits)
        return {fitted.size, text, false};
    // The smallest face is too large already: only characters can go, the fewest that let the
    // rest fit the width.
    const std::vector<std::size_t> starts = characterStarts(text);
    const std::size_t characters = starts.size() - 1;
    std::string cut;
    // `kept` starts one below the character count, so at least one character makes room for the
    // ellipsis. With 10 characters and kept 5, head is 3: the first 3, "…", then the last 2. At
    // kept 0 only "…" is left.
    for (std::size_t kept = characters; kept-- > 0;) {
        const std::size_t head = (kept + 1) / 2;
        cut = text.substr(0, starts[head]) + "\u2026" +
              text.substr(starts[characters - (kept - head)]);
        if (measure(cut, fitted.size).width <= room.width)
            break;
    }
    return {fitted.size, cut, true};
}

int tapePaneWidthShown(int kept) {
    // A kept width of 0 (the default) shows as kTapePaneWidth, and anything above the most width
    // shows as the most width.
    return std::clamp(kept, kTapePaneWidth, kTapePaneMostWidth);
}

int tapePaneWidthKept(int twips) {
    // Any drag to kTapePaneWidth or narrower is kept as 0, so the pane goes back to the default.
    return twips <= kTapePaneWidth ? 0 : std::min(twips, kTapePaneMostWidth);
}

std::optional<std::string> memoryIndicatorDescription(const Screen& screen) {
    if (screen.memory.empty())
        return std::nullopt;
    return "Pamięć M: " + screen.memory;
}

Formats screenFormats(const Screen& screen) {
    Formats formats(screen.separator);
    formats.setPlaces(screen.places);
    formats.setRounding(screen.rounding);
    return formats;
}

namespace {

// The grand total in the places and the separator of the screen, as the memory's text is
// written.
std::string grandTotalPlainForm(const Screen& screen) {
    return screenFormats(screen).plainText(screen.grandTotal);
}

}  // namespace

std::string grandTotalText(const Screen& screen) {
    return screen.grandTotalCount == 0 ? std::string() : grandTotalPlainForm(screen);
}

std::string grandTotalDescription(const Screen& screen) {
    return "Suma GT: " + grandTotalPlainForm(screen) +
           ", pozycji: " + std::to_string(screen.grandTotalCount);
}

std::optional<std::string> grandTotalIndicatorDescription(const Screen& screen) {
    if (screen.grandTotalCount == 0)
        return std::nullopt;
    return grandTotalDescription(screen);
}

std::string settingsDescription(const Screen& screen) {
    const char* rounding = screen.rounding == Rounding::Up     ? "w górę"
                           : screen.rounding == Rounding::Down ? "w dół"
                                                               : "5/4";
    return std::string("Miejsca po przecinku: ") + wordOf(screen.places) + ", zaokrąglanie " +
           rounding;
}

std::string logicDescription(const Screen& screen) {
    return std::string("Logika: ") + nameOf(screen.logic);
}

std::optional<SettingsIndicator> settingsIndicator(const Screen& screen) {
    SettingsIndicator shown;
    const auto add = [&shown](const std::string& text, const std::string& description) {
        // The parts of the text are joined with two blanks, and the parts of the description with
        // "; ".
        shown.text += (shown.text.empty() ? "" : "  ") + text;
        if (shown.description.empty()) {
            shown.description = description;
        } else {
            shown.description += "; " + description;
            // Lower case after the semicolon: "Logika" goes on as "logika".
            const std::size_t first = shown.description.size() - description.size();
            if (shown.description[first] >= 'A' && shown.description[first] <= 'Z')
                shown.description[first] = static_cast<char>(shown.description[first] - 'A' + 'a');
        }
    };
    // The parts appear in this order: the count, then Σ, then the places and rounding.
    if (screen.items > 0)
        add("n " + std::to_string(screen.items), "Pozycji: " + std::to_string(screen.items));
    if (screen.logic == Logic::AddingMachine)
        add(kAddingMachineIndicator, logicDescription(screen));
    if (screen.places != DecimalPlaces::Floating)
        add(indicatorText(screen.places, screen.rounding), settingsDescription(screen));
    if (shown.text.empty())
        return std::nullopt;
    return shown;
}

}  // namespace rachomat
