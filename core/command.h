#pragma once

#include <cstddef>
#include <string>
#include <variant>

// The calculator's own commands, named by what they do. A window's controls and keys are
// mapped onto them (frontend/layout.cpp, frontend/bindings.cpp); the engine knows nothing else.
// Two things rest on the order: the digits come first, Digit0 to Digit9, so that a digit
// command's value is its digit; and About comes last, so that kCommandCount counts them all.
// Tables of commands are indexed by a command's value, so a new command goes before About.
namespace rachomat {

enum class Command {
    // The number being entered.
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Point,
    ChangeSign,
    Backspace,   // takes back the last typed character
    ClearEntry,  // only the number being entered
    Paste,       // a number read from the clipboard, typed as the argument gives it
    // The calculation.
    ClearAll,
    Add,
    Subtract,
    Multiply,
    Divide,
    Equals,
    Percent,
    // One-argument functions of the number shown.
    Square,
    Cube,
    SquareRoot,
    Sine,
    Cosine,
    Tangent,
    Cotangent,
    DecimalLogarithm,
    NaturalLogarithm,
    // Statistics mode and its data list.
    SwitchStatisticsMode,
    AddToList,
    Mean,
    Median,
    Variance,
    StandardDeviation,
    // The memory register.
    MemoryStore,
    MemoryAdd,
    MemorySubtract,
    MemoryRecall,
    MemoryClear,
    // The tape: the file, and the rows of this session on screen.
    SwitchTape,
    ChooseTapeFile,
    RecallTapeRow,  // the result of the row the argument names
    ClearTapeRows,
    About,
};

inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::About) + 1;

// What goes with a command, typed: for Paste the number as it is typed on the display, in the
// plain form with "." as the point ("1234.56"); for RecallTapeRow the row of the tape on
// screen, counted from 0. Nothing for every other command, which ignores any argument.
using CommandArgument = std::variant<std::monostate, std::string, std::size_t>;
inline const CommandArgument kNoArgument;  // made once, not at every command without one

}  // namespace rachomat
