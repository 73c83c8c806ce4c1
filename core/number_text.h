#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/decimal.h"

// The conversions between numbers and the texts the calculator shows and reads back.
// None of them looks at a global locale: the caller passes the locale's decimal separator.
// The number-to-text forms write kShownDigits significant digits, rounded half away from zero; they
// expect a finite number (the engine checks every number before it shows it).
namespace rachomat {

// The significant digits a number shows: the display shows no more, the keys type no more, and
// a paste of a longer number is refused rather than rounded.
inline constexpr std::size_t kShownDigits = 15;

// A text without the blanks, tabs and line ends around it.
std::string_view trimmed(std::string_view text);

// Sign position first (blank or "-"), always "." as the point, no zero before it: " 5", "-.25".
// With zeroBeforePoint a magnitude below 1 keeps its zero: " 0.5", "-0.25".
std::string signedForm(const Decimal& x, bool zeroBeforePoint = false);

// No sign position, the locale's separator, a zero before it: "5", "-0.25", "0,5".
std::string plainForm(const Decimal& x, std::string_view separator);

// Blanks anywhere are skipped; takes a leading number and ignores the rest; no number reads as 0.
// The point is "." or the locale's separator (at most one of them). Exact up to 34 significant
// digits; beyond the decimal format's range it gives an infinity or zero.
Decimal lenientReading(std::string_view text, std::string_view separator);

}  // namespace rachomat
