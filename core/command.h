#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

#include "core/day_name.h"
#include "core/decimal.h"
#include "core/logic.h"
#include "core/operation.h"
#include "core/places.h"
#include "core/vat_rate.h"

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
    NoteTapeRow,  // the argument's note written beside its row
    // The settings of results: the decimal places F, 0 to 4 and A, and the rounding; each
    // choice a command of its own, and a key each that steps to the next choice.
    DecimalsFloating,
    Decimals0,
    Decimals1,
    Decimals2,
    Decimals3,
    Decimals4,
    DecimalsAmounts,
    RoundHalfUp,
    RoundUp,
    RoundDown,
    NextDecimals,  // F, 0, 1, 2, 3, 4, A, then F again
    NextRounding,  // 5/4, up, down, then 5/4 again
    // The VAT rate of +VAT and -VAT, a choice each, in the order of the rates (core/vat_rate.h).
    VatRate23,
    VatRate8,
    VatRate5,
    // The logic of + - = and %, a choice each in the order of core/logic.h, and the key that
    // steps to the next.
    LogicCalculator,
    LogicAddingMachine,
    NextLogic,
    // The running total so far, without ending the calculation or the column.
    Subtotal,
    // The grand total of the results of = and %, and VAT on the number shown.
    GrandTotal,       // shows it, as MR shows the memory
    ClearGrandTotal,  // empties it, and its count
    AddVat,           // net to gross at the rate chosen
    RemoveVat,        // gross to net
    // A new session: the rows on screen, the memory and the grand total emptied, with no tape
    // line (the tape file is left alone).
    NewSession,
    // Kept days and taking back: the last "Wyczyść taśmę", "Nowa sesja" or day removed undone
    // (until the tape, the memory or the grand total change again); a kept day, the argument,
    // shown in place of the tape on screen (read-only) and the tape shown again; a kept day
    // removed.
    Undo,
    OpenDay,
    CloseDay,
    DeleteDay,
    // Check and correct, on a row of the tape on screen whose amount was keyed (the argument):
    // its amount changed, the amount deleted with the key that took it, or an amount keyed
    // with its sign (+ or -) before it; everything after it computed again from what was
    // keyed. Undo takes back the last of them, Redo does it again.
    CorrectRow,
    DeleteRow,
    InsertRow,
    Redo,
    About,
};

inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::About) + 1;

// The command that chooses a setting of results or a VAT rate, and the setting a command chooses
// (nothing for any other command, NextDecimals and NextRounding among them): a menu item is
// checked while its setting is the screen's. The choices are in the order of their settings
// (core/places.h, core/vat_rate.h).
inline Command choiceCommand(DecimalPlaces places) {
    return static_cast<Command>(static_cast<int>(Command::DecimalsFloating) +
                                static_cast<int>(places));
}
inline Command choiceCommand(Rounding rounding) {
    return static_cast<Command>(static_cast<int>(Command::RoundHalfUp) +
                                static_cast<int>(rounding));
}
inline std::optional<DecimalPlaces> decimalPlacesChosenBy(Command command) {
    if (command < Command::DecimalsFloating || command > Command::DecimalsAmounts)
        return std::nullopt;
    return static_cast<DecimalPlaces>(static_cast<int>(command) -
                                      static_cast<int>(Command::DecimalsFloating));
}
inline std::optional<Rounding> roundingChosenBy(Command command) {
    if (command < Command::RoundHalfUp || command > Command::RoundDown)
        return std::nullopt;
    return static_cast<Rounding>(static_cast<int>(command) -
                                 static_cast<int>(Command::RoundHalfUp));
}
inline Command choiceCommand(VatRate rate) {
    return static_cast<Command>(static_cast<int>(Command::VatRate23) + static_cast<int>(rate));
}
inline std::optional<VatRate> vatRateChosenBy(Command command) {
    if (command < Command::VatRate23 || command > Command::VatRate5)
        return std::nullopt;
    return static_cast<VatRate>(static_cast<int>(command) - static_cast<int>(Command::VatRate23));
}
inline Command choiceCommand(Logic logic) {
    return static_cast<Command>(static_cast<int>(Command::LogicCalculator) +
                                static_cast<int>(logic));
}
inline std::optional<Logic> logicChosenBy(Command command) {
    if (command < Command::LogicCalculator || command > Command::LogicAddingMachine)
        return std::nullopt;
    return static_cast<Logic>(static_cast<int>(command) -
                              static_cast<int>(Command::LogicCalculator));
}
// A command that chooses a setting of results, the VAT rate or the logic, or steps one of them:
// these alone change the settings (Screen::places, rounding, vatRate and logic).
inline bool changesSettings(Command command) {
    return (command >= Command::DecimalsFloating && command <= Command::VatRate5) ||
           (command >= Command::LogicCalculator && command <= Command::NextLogic);
}
static_assert(static_cast<int>(Command::DecimalsAmounts) -
                  static_cast<int>(Command::DecimalsFloating) + 1 ==
              static_cast<int>(kDecimalPlacesCount));
static_assert(static_cast<int>(Command::RoundDown) - static_cast<int>(Command::RoundHalfUp) + 1 ==
              static_cast<int>(kRoundingCount));
static_assert(static_cast<int>(Command::VatRate5) - static_cast<int>(Command::VatRate23) + 1 ==
              static_cast<int>(kVatRateCount));
static_assert(static_cast<int>(Command::LogicAddingMachine) -
                  static_cast<int>(Command::LogicCalculator) + 1 ==
              static_cast<int>(kLogicCount));

// A note for a row of the tape on screen, counted from 0 (an empty text removes the note).
struct RowNote {
    std::size_t row = 0;
    std::string text;
};

// An amount for a row of the tape on screen, counted from 0: the right amount of a correction,
// or the amount inserted before the row with the key that takes it (kAddition or
// kSubtraction; a correction ignores it). The amount is keyed as its digits, the point and the
// sign key would key it: at most 15 significant digits.
struct RowAmount {
    std::size_t row = 0;
    Decimal amount;
    Operation sign = kAddition;
};

// What goes with a command, typed: for Paste the number as it is typed on the display, in the
// plain form with "." as the point ("1234.56"); for RecallTapeRow the row of the tape on
// screen, counted from 0; for NoteTapeRow the row and its note; for OpenDay and DeleteDay the
// day; for CorrectRow and InsertRow the row and its amount; for DeleteRow the row. Nothing for
// every other command, which ignores any argument.
using CommandArgument =
    std::variant<std::monostate, std::string, std::size_t, RowNote, DayName, RowAmount>;
inline const CommandArgument kNoArgument;  // made once, not at every command without one

}  // namespace rachomat
