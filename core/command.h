#pragma once

#include <cstddef>

// The calculator's own commands, named by what they do. A window's controls and keys are
// mapped onto them (frontend/layout.cpp); the engine knows nothing else.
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
    Paste,       // a number read from the clipboard, given with the command as its text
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
    RecallTapeRow,  // the result of a row, given with the command as its number (from 1)
    ClearTapeRows,
    About,
};

inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::About) + 1;

// The digit command of 0 to 9.
constexpr Command digitCommand(int digit) {
    return static_cast<Command>(static_cast<int>(Command::Digit0) + digit);
}

}  // namespace rachomat
