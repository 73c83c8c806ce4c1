#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "core/control.h"

// Everything the window shows, as the engine holds it: a window renders it and reads nothing
// back. Texts are UTF-8.
namespace rachomat {

// The four status panels, left to right.
enum class Panel { Memory, Result, Operation, Mode };
inline constexpr std::size_t kPanelCount = 4;

// The texts that several parts of the engine write: the status panels and the caption.
struct StatusTexts {
    std::array<std::string, kPanelCount> panels;
    std::string caption;

    void set(Panel p, std::string text) { panels[static_cast<std::size_t>(p)] = std::move(text); }
    const std::string& panel(Panel p) const { return panels[static_cast<std::size_t>(p)]; }
};

struct Screen {
    std::string display;
    // The number behind the display: exactly what a key that takes the number shown takes
    // (the reading of a typed number, the full result of a computed one).
    double number = 0;
    std::array<std::string, kPanelCount> panels;
    std::string caption;
    bool tapeOn = false;          // "Zapis do pliku" (Check1)
    bool statisticsMode = false;  // "Tryb Statystyczny" (Check2)
    std::array<bool, kControlCount> enabled{};

    const std::string& panel(Panel p) const { return panels[static_cast<std::size_t>(p)]; }
    bool isEnabled(Control c) const { return enabled[static_cast<std::size_t>(c)]; }
    // 0 or 1 for the two check boxes, 0 for every other control.
    int checkValue(Control c) const {
        return (c == Control::Check1 && tapeOn) || (c == Control::Check2 && statisticsMode) ? 1 : 0;
    }

    bool operator==(const Screen&) const = default;
};

}  // namespace rachomat
