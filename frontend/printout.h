#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/screen.h"
#include "tape/tape.h"

// The tape on paper: the front end makes the pages once, as lines of text of a fixed width and
// a fixed number a page, and a window only draws them in a fixed-width face sized to its
// printer's page. Every page has the same header: the title and when it was printed, the
// settings of results and the page's number.
namespace rachomat {

// A local date and time to the minute.
struct PrintTime {
    int year = 2000;
    int month = 1;  // 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;

    bool operator==(const PrintTime&) const = default;
};

// Now, in the system's local time.
PrintTime localPrintTime();

// "2026-12-13 09:15" read, or nothing for any other text (or a date that does not exist).
std::optional<PrintTime> printTimeByText(std::string_view text);

// As the header writes it: "13.12.2026 09:15".
std::string printTimeText(const PrintTime& time);

// Every page has this many lines at most and every line this many characters at most (UTF-8
// characters, each one cell of the fixed-width face). A4 and Letter take 60 lines of 80
// characters in a 10 point fixed-width face inside common margins.
inline constexpr std::size_t kPrintPageLines = 60;
inline constexpr std::size_t kPrintLineWidth = 80;
// The header's lines at the top of every page, the rows' lines under it.
inline constexpr std::size_t kPrintHeaderLines = 4;

inline constexpr const char* kPrintTitle = "Rachomat — taśma";

// A row to print with its number on the tape (from 1).
struct PrintedRow {
    std::size_t number = 0;
    TapeRow row;
};

using PrintPage = std::vector<std::string>;

// The pages for the rows: each row's number, its text and its number right-aligned in a column
// with the decimal separators lined up (the screen's separator); a text too long for its column
// goes on under itself on further lines, broken at a blank where it can be. A row's lines stay
// on one page. No rows: one page with the header alone. Lines have no blanks at their end.
std::vector<PrintPage> printPages(std::span<const PrintedRow> rows, const PrintTime& time,
                                  const Screen& screen);

// What the print dialog is given: the pages of every row, and those of the rows selected in the
// pane (empty when none are, and the dialog then offers no "selection" range). Every row is
// printed unless the person chooses the selection there.
struct TapePrintout {
    std::vector<PrintPage> all;
    std::vector<PrintPage> selection;
};

// The margin kept on every side of the paper, in millimetres: printers clip less than this.
inline constexpr double kPrintMarginMillimetres = 10;

// The characters of a UTF-8 line, as the printout counts its width.
std::size_t printWidth(std::string_view line);

}  // namespace rachomat
