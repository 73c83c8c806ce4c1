#pragma once

#include <optional>

#include "core/command.h"
#include "core/formats.h"
#include "core/outcome.h"
#include "entry/entry.h"

// The one-argument keys. Each is one row of a table: a new function key is a command, a row
// here and its control's row in the layout table.
namespace rachomat {

// What a function key refuses before it computes.
enum class Guard {
    None,
    Negative,        // a negative argument: Refusal::NegativeArgument
    Zero,            // zero: Refusal::NoData
    ZeroOrNegative,  // both
};

struct FunctionKey {
    Command command;
    const char* caption;    // as on the key, and before the argument on the tape
    const char* operation;  // what the operation panel says
    Guard guard;
    Decimal (*function)(const Decimal&);
    // Why the key refuses where the function has no value (it gives NaN there); nothing for a
    // function defined wherever its guard lets it be computed.
    std::optional<Refusal> undefined;
};

// The row of a command, or nothing for a command that is not a function key.
const FunctionKey* functionKeyFor(Command command);

// The function of the number shown replaces it and becomes the next operand of whatever is
// pending; the pending calculation and the memory panel are left alone.
Outcome applyFunction(const FunctionKey& key, const Entry& entry, const Formats& formats);

}  // namespace rachomat
