#pragma once

#include <optional>

#include "core/control.h"
#include "core/dialogs.h"
#include "core/formats.h"
#include "core/screen.h"
#include "keypad/entry.h"
#include "tape/tape.h"

// The one-argument keys. Each is one row of a table: a new function key is a row here and its
// row in the window's layout table.
namespace rachomat {

// What a function key refuses before it computes.
enum class Guard {
    None,
    Negative,        // a negative argument: "Liczba ujemna !!!, wpisz liczbe dodatnia "
    Zero,            // zero: "Wpisz dane!!!"
    ZeroOrNegative,  // both
};

struct FunctionKey {
    Control control;
    const char* caption;    // as on the key
    const char* operation;  // what the operation panel says
    Guard guard;
    Decimal (*function)(const Decimal&);
    // The box where the function has no value (it gives NaN there), or nullptr for none.
    const char* undefined;
};

// The row of a control, or nothing for a control that is not a function key.
const FunctionKey* functionKeyFor(Control control);

class FunctionKeys {
  public:
    FunctionKeys(Entry& entry, StatusTexts& status, Tape& tape, Dialogs& dialogs,
                 const Formats& formats)
        : entry_(entry), status_(status), tape_(tape), dialogs_(dialogs), formats_(formats) {}

    // The function of the number shown replaces it and becomes the next operand of whatever is
    // pending; the pending calculation and the memory panel are left alone.
    void press(const FunctionKey& key);

  private:
    Entry& entry_;
    StatusTexts& status_;
    Tape& tape_;
    Dialogs& dialogs_;
    const Formats& formats_;
};

}  // namespace rachomat
