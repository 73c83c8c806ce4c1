/*
 * Maps each control to the name the window, the tests and scripted sessions know it by, and back,
 * and lists every control in order. The names sit in one table indexed by a control's value, so
 * controlName is a single lookup and controlByName a linear search of the same table. allControls
 * hands out a table of every control value, built at compile time.
 */
#include "core/controls.h"

namespace rachomat {
namespace {

// Entry i names the control whose value is i, so these names must stay in the order of the Control
// enumeration.
constexpr std::array<const char*, kControlCount> kNames{{
    "Toolbar1",
    "Check2",
    "Check1",
    "Command1",
    "wyswietlacz",
    "przycisk7",
    "przycisk8",
    "przycisk9",
    "przycisk4",
    "przycisk5",
    "przycisk6",
    "przycisk1",
    "przycisk2",
    "przycisk3",
    "przycisk0",
    "przecinek",
    "rownasie",
    "dziel",
    "mnoz",
    "minus",
    "dodaj",
    "znak",
    "przycisksqrt",
    "przyciskx3",
    "przycisksqr",
    "ln",
    "przycisklog",
    "przycisksinus",
    "przyciskcosinus",
    "przyciskce",
    "procent",
    "przycisktg",
    "przyciskctg",
    "Frame1",
    "srednia",
    "mediana",
    "wariancja",
    "odchylenie",
    "zatwierdz",
    "Command2",
    "Label2",
    "Label3",
    "Label4",
    "Label5",
    "StatusBar1",
    "CommonDialog1",
}};

// Built at compile time: the values 0 to kControlCount - 1, each cast back to a Control, in order.
constexpr std::array<Control, kControlCount> everyControl() {
    std::array<Control, kControlCount> all{};
    for (int i = 0; i < kControlCount; ++i) all[static_cast<std::size_t>(i)] = static_cast<Control>(i);
    return all;
}

constexpr std::array<Control, kControlCount> kAll = everyControl();

}  // namespace

const char* controlName(Control control) {
    return kNames[static_cast<std::size_t>(control)];
}

// An exact, case-sensitive comparison against each name in turn; the index of the first match is
// the control.
std::optional<Control> controlByName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i])
            return static_cast<Control>(i);
    }
    return std::nullopt;
}

const std::array<Control, kControlCount>& allControls() {
    return kAll;
}

}  // namespace rachomat
