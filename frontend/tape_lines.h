#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "core/local_time.h"
#include "tape/tape_rows.h"

// The lines of the tape pane, as both windows list them: every row of the tape, and where the
// day changes from one row to the next, a line with the new day's date between them (not a row:
// it has no number and is never copied, recalled or noted).
namespace rachomat {

class TapeLines {
  public:
    // Brought up to the rows as they are now: the new rows only, or all again after the rows
    // were cleared or restored.
    void follow(const TapeRows& rows);

    std::size_t size() const { return rows_ + days_.size(); }
    // The row a line shows, or nothing for a date line.
    std::optional<std::size_t> rowAt(std::size_t line) const;
    // The day a date line begins (nothing for a row's line).
    std::optional<LocalTime> dayAt(std::size_t line) const;
    std::size_t lineOf(std::size_t row) const;

  private:
    // The rows that begin a new day, each with the line of its date, in order.
    struct DayStart {
        std::size_t row;
        std::size_t line;
        LocalTime day;
    };
    std::vector<DayStart> days_;
    std::size_t rows_ = 0;
    unsigned generation_ = ~0u;
    std::optional<LocalTime> last_;  // the time of the last row followed
};

// The pane's columns, in order, as both windows show them and as printed and copied.
enum class TapeColumn { Number, Amount, Sign, Note };
struct TapeColumnLook {
    TapeColumn column;
    const char* header;
    int characters;  // the width it is given, in characters of the pane's face
    bool rightAligned;
};
inline constexpr std::array<TapeColumnLook, 4> kTapeColumns{{
    {TapeColumn::Number, "Lp.", 6, true},
    {TapeColumn::Amount, "Kwota", 24, true},  // 15 digits grouped, a sign, 2 places and "✎ "
    {TapeColumn::Sign, "Znak", 10, false},    // "VAT 23%", "* n=123", "Odchylenie"
    {TapeColumn::Note, "Opis", 21, false},    // 20 characters of a note whole
}};

}  // namespace rachomat
