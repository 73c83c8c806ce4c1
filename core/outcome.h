#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/decimal.h"
#include "core/dialogs.h"
#include "core/screen.h"
#include "core/step.h"

// What a command did, as a part computed it: the engine applies it, so that one place shows
// numbers and panels, one place hands steps to the tape and one place shows boxes.
namespace rachomat {

struct Box {
    std::string text;
    Icon icon = Icon::None;
    std::string title = kProgramTitle;
};

struct Outcome {
    // A refused command changes nothing: its box, and the number stays on the display while
    // the next digit starts a new one.
    std::optional<Box> refusal;
    std::optional<Box> box;  // a box that goes with what the command did ("za mało danych")

    std::vector<Step> steps;  // for the tape, in order

    // A computed number on the display: its exact value and its text.
    struct Shown {
        Decimal value;
        std::string text;
    };
    std::optional<Shown> display;
    std::array<std::optional<std::string>, kPanelCount> panels;
    std::optional<std::string> caption;

    // The entry afterwards: whether the next digit starts a new number, and whether the
    // number shown counts as a new one for the pending operation (nothing: as it was).
    bool startNewNumber = false;
    std::optional<bool> newNumber;

    Outcome& show(const Decimal& value, std::string text) {
        display = Shown{value, std::move(text)};
        return *this;
    }
    Outcome& panel(Panel p, std::string text) {
        panels[static_cast<std::size_t>(p)] = std::move(text);
        return *this;
    }

    static Outcome refused(std::string text, Icon icon) {
        Outcome o;
        o.refusal = Box{std::move(text), icon};
        return o;
    }
};

}  // namespace rachomat
