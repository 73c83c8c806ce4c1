#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/dialogs.h"

// Why the calculator refused a command. A refusal changes nothing; each reason has one text,
// given here, which a box shows (the number keys and the function keys) or a screen reader hears
// with a notice at the display (a paste).
namespace rachomat {

enum class Refusal {
    DivisionByZero,      // "/", "=" or "%" with 0 to divide by
    NegativeArgument,    // the square root of a negative number
    NoData,              // ctg, log or ln of zero: "Wpisz dane!!!"
    UndefinedTangent,    // tg of 90°, 270° ...
    UndefinedCotangent,  // ctg of 180°, 360° ...
    OutOfRange,          // a number beyond the calculator's range
    NotANumber,          // a pasted text that is not one number
    TooManyDigits,       // a pasted number longer than the display shows
    DamagedDay,          // a kept day whose file does not read whole, or is gone
};

struct RefusalText {
    const char* text;
    Icon icon;
};

RefusalText refusalText(Refusal refusal);

// The box of a correction refused because a later key would be: that key's own box, and the
// row (numbered from 1) where the tape would have ended so.
std::string correctionRefusedText(std::string_view keysBox, std::size_t rowNumber);

}  // namespace rachomat
