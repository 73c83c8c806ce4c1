#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/decimal.h"
#include "core/dialogs.h"
#include "core/refusal.h"
#include "core/screen.h"
#include "core/step.h"

// What a command did, as a part computed it: the engine applies it, so that one place shows
// numbers and panels, one place hands steps to the tape and one place shows a command's boxes.
// (The tape file's own boxes, asking for a file or telling of a failed write, are the tape's:
// tape/tape.cpp shows them through the same dialogs.)
namespace rachomat {

// A message box of a command: its texts are the program's own, so they are kept as they are.
struct Box {
    const char* text = nullptr;  // nullptr: no box
    Icon icon = Icon::None;
    const char* title = kProgramTitle;

    explicit operator bool() const { return text != nullptr; }
};

struct Outcome {
    // A refused command changes nothing: the box of its reason, and the number stays on the
    // display while the next digit starts a new one.
    std::optional<Refusal> refusal;
    Box box;  // a box that goes with what the command did ("za mało danych")

    // For the tape: the amount an operator key took, a row on screen alone, goes before the
    // step it may finish.
    std::optional<Step> taken;
    std::optional<Step> step;

    // A computed number on the display: its exact value and its text.
    struct Shown {
        Decimal value;
        std::string text;
    };
    std::optional<Shown> display;
    std::array<std::string, kPanelCount> panelTexts;
    unsigned panels = 0;            // the panels written: panelPart() bits
    const char* caption = nullptr;  // a new caption, or nothing

    // The entry afterwards: whether the next digit starts a new number, and whether the
    // number shown counts as a new one for the pending operation (nothing: as it was).
    bool startNewNumber = false;
    std::optional<bool> newNumber;

    Outcome& show(const Decimal& value, std::string text) {
        display = Shown{value, std::move(text)};
        return *this;
    }
    Outcome& panel(Panel p, std::string text) {
        const auto i = static_cast<std::size_t>(p);
        panelTexts[i] = std::move(text);
        panels |= panelPart(i);
        return *this;
    }

    static Outcome refused(Refusal why) {
        Outcome o;
        o.refusal = why;
        return o;
    }
};

}  // namespace rachomat
