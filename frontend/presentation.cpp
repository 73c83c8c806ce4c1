#include "frontend/presentation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace rachomat {
namespace {

bool fitsIn(Extent text, Extent room) {
    return text.width <= room.width && text.height <= room.height;
}

// Where each character of a UTF-8 text begins, and its end: a text is cut between characters.
std::vector<std::size_t> characterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    }
    starts.push_back(text.size());
    return starts;
}

}  // namespace

ControlHints hintsOf(const ControlLayout& c) {
    if (c.hasKeys())
        return {keyHint(c), spokenKeyHint(c)};
    if (c.kind == ControlKind::Display)
        return {kDisplayKeysHint, kDisplayKeysHint};
    return {};
}

std::string boxText(std::string_view text) {
    std::string shown(text);
    std::replace(shown.begin(), shown.end(), '\r', '\n');
    return shown;
}

FittedSize fitSize(const std::string& text, Extent room, const FaceSizes& sizes,
                   const MeasureText& measure) {
    double size = sizes.nominal;
    while (!fitsIn(measure(text, size), room) && size - sizes.step >= sizes.smallest)
        size -= sizes.step;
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
    for (std::size_t kept = characters; kept-- > 0;) {
        const std::size_t head = (kept + 1) / 2;
        cut = text.substr(0, starts[head]) + "\u2026" +
              text.substr(starts[characters - (kept - head)]);
        if (measure(cut, fitted.size).width <= room.width)
            break;
    }
    return {fitted.size, cut, true};
}

namespace {

constexpr MenuItem kMemoryItems[] = {
    {"Zapamiętaj liczbę (MS)", "Ctrl+M", Command::MemoryStore},
    {"Dodaj do pamięci (M+)", "Ctrl+P", Command::MemoryAdd},
    {"Odejmij od pamięci (M-)", "Ctrl+Q", Command::MemorySubtract},
    {"Przywołaj pamięć (MR)", "Ctrl+R", Command::MemoryRecall},
    {"Wyczyść pamięć (MC)", "Ctrl+L", Command::MemoryClear},
};

template <bool shown>
constexpr std::array<MenuItem, 7> windowMenuItems() {
    return {{
        {shown ? "Ukryj taśmę" : "Pokaż taśmę", "Ctrl+T", std::nullopt,
         WindowAction::ToggleTapePane},
        {"", "", std::nullopt},
        kMemoryItems[0],
        kMemoryItems[1],
        kMemoryItems[2],
        kMemoryItems[3],
        kMemoryItems[4],
    }};
}

constexpr auto kMenuHidden = windowMenuItems<false>();
constexpr auto kMenuShown = windowMenuItems<true>();

constexpr MenuItem kPaneItems[] = {
    {"Kopiuj", "Ctrl+C", std::nullopt, WindowAction::CopyTapeRows},
    {"Wyczyść taśmę", "", std::nullopt, WindowAction::ClearTapeRows},
};

}  // namespace

std::span<const MenuItem> windowMenu(bool tapePaneShown) {
    return tapePaneShown ? std::span<const MenuItem>(kMenuShown)
                         : std::span<const MenuItem>(kMenuHidden);
}

std::span<const MenuItem> tapePaneMenu() {
    return kPaneItems;
}

std::optional<std::string> memoryIndicatorDescription(const Screen& screen) {
    if (screen.memory.empty())
        return std::nullopt;
    return "Pamięć M: " + screen.memory;
}

}  // namespace rachomat
