#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/local_time.h"
#include "core/screen.h"
#include "tape/tape_export.h"

// The tape on paper: the front end makes the pages once, as lines of text of a fixed width and
// a fixed number a page, and a window only draws them in a fixed-width face sized to its
// printer's page. Every page has the same header: the title and when it was printed, the
// settings of results and the page's number.
namespace rachomat {

// Every page has this many lines at most and every line this many characters at most (UTF-8
// characters, each one cell of the fixed-width face). A4 and Letter take 60 lines of 80
// characters in a 10 point fixed-width face inside common margins.
inline constexpr std::size_t kPrintPageLines = 60;
inline constexpr std::size_t kPrintLineWidth = 80;
// The header's lines at the top of every page, the rows' lines under it.
inline constexpr std::size_t kPrintHeaderLines = 4;

inline constexpr const char* kPrintTitle = "Rachomat — taśma";

using PrintPage = std::vector<std::string>;

// The pages for the rows, in the pane's columns: Lp., the amount right-aligned with the decimal
// separators lined up (grouped in threes, the screen's separator), its mark, and the note, which
// goes on under itself on further lines where it is too long, broken at a blank where it can be;
// where the day changes between two rows, a line with the new day's date. A row's lines stay on
// one page. No rows: one page with the header alone. Lines have no blanks at their end.
std::vector<PrintPage> printPages(std::span<const NumberedRow> rows, const LocalTime& time,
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
