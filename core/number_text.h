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

// The same forms with a fixed number of decimal places (0 or more): exactly that many digits
// after the point and always a zero before it (" 12.50", "-0.13", "0,05"; with 0 places no
// point: " 3"); zero is " 0.00" and "0.00". Three kinds of number keep the forms above: one
// with more places than that (an entry written in full), one whose fixed form would have more
// than kShownDigits digits, and one of 1E+15 or more.
std::string signedFixedForm(const Decimal& x, int places, bool zeroBeforePoint = false);
std::string plainFixedForm(const Decimal& x, int places, std::string_view separator);

// Blanks anywhere are skipped; takes a leading number and ignores the rest; no number reads as 0.
// The point is "." or the locale's separator (at most one of them). Exact up to 34 significant
// digits; beyond the decimal format's range it gives an infinity or zero.
Decimal lenientReading(std::string_view text, std::string_view separator);

}  // namespace rachomat
