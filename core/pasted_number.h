#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/refusal.h"

// How a text from the clipboard is read as a number: the Polish ways of writing an amount that
// a bank statement, an invoice or a spreadsheet gives.
namespace rachomat {

// A pasted text read: the number as the display shows it, or why it was refused.
struct PastedText {
    std::optional<std::string> number;
    Refusal refusal = Refusal::NotANumber;
};

// The number a pasted text stands for, in the calculator's plain form of its value with "." as
// the point ("1.234,56 zł" gives "1234.56", "2,5E3" gives "2500"). Taken: digits grouped by
// threes with spaces, apostrophes or the other point where both "." and "," appear, one decimal
// point, an exponent; one sign: "+", "-" or the typographic "−" before it (blanks may stand
// between: "- 45,00"), "-" or "−" after it
// ("45,00-"), or brackets around the amount ("(1 234,56 zł)"), both of which make it negative;
// and either "zł" or "PLN" before or after it, or a per cent sign after it ("12,5 %" is 12.5);
// blanks around it are dropped. Refused: any other text ("-(5)", "--5"), a number beyond the
// calculator's range, and one of more significant digits than the display shows.
PastedText readPastedNumber(std::string_view text);

}  // namespace rachomat
