#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/decimal.h"
#include "core/formats.h"
#include "core/local_time.h"
#include "core/step.h"

// The tape on screen as an accountant reads it: one amount a row, right-aligned, with what the
// amount was after it ("+", "=", "*" a total, "VAT 23%", ...), a note of the person's and the
// time it was made. Made from the steps here alone, as the tape file's lines are (tape.cpp);
// the file keeps its own lines.
namespace rachomat {

// One row of the tape on screen.
struct PaperRow {
    std::optional<Decimal> amount;
    std::string sign;               // empty only for a row kept as text by an earlier version
    std::uint32_t count = 0;        // how many amounts a total or a grand total holds; 0: none told
    std::optional<LocalTime> time;  // none for a row kept as text
    std::string text;               // a row kept as text: its text, shown where the amount goes
    // A keyed amount changed by a correction: the amount it had before (the first, after
    // several), shown as "✎" beside the amount and said as "było 9,99".
    std::optional<Decimal> was;

    bool operator==(const PaperRow&) const = default;
};

// The marks of the rows, as the table shows them.
inline constexpr const char* kMinusSign = "\u2212";   // −
inline constexpr const char* kTimesSign = "\u00D7";   // ×
inline constexpr const char* kDivideSign = "\u00F7";  // ÷
inline constexpr const char* kTotalSign = "*";
inline constexpr const char* kListEntrySign = "Z";
inline constexpr const char* kCorrectedMark = "\u270E";  // ✎

// How many rows a step has on screen, and each of them.
std::size_t paperRowCount(const Step& step);
PaperRow paperRow(const Step& step, std::size_t row);

// The row's amount as the table shows it: in the places set, the system's separator, the
// digits of the whole part grouped in threes by a no-break space ("1 234,56"); a number with
// more places than the setting keeps them all. A row kept as text shows its text.
std::string amountCell(const PaperRow& row, const Formats& formats);
// What a corrected row had before, in the places set: "było 9,99" ("" for a row not corrected).
std::string wasText(const PaperRow& row, const Formats& formats);
// The mark, with the count a total holds ("* n=3").
std::string signCell(const PaperRow& row);
// "13.12.2026 14:05", or "" for a row kept as text.
std::string timeCell(const PaperRow& row);
// What a screen reader says of the row numbered `number` (from 1): "Pozycja 3: 7,99 plus,
// było 9,99, opis Faktura 12/2026".
std::string spokenRow(std::size_t number, const PaperRow& row, std::string_view note,
                      const Formats& formats);
// The line between two days: "— 14.12.2026 —".
std::string dateLineText(const LocalTime& day);

// The longest note a row keeps, in characters.
inline constexpr std::size_t kNoteLength = 200;
// A note as a row keeps it: control characters, line breaks, tabs and the marks that turn the
// direction of the text as blanks; bytes that are no UTF-8 as U+FFFD; blanks at its ends gone;
// cut to kNoteLength characters.
std::string cleanNote(std::string_view text);

}  // namespace rachomat
