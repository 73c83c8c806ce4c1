/*
 * Maps the tape pane's lines to the tape's rows and back, with a date line before each row that
 * starts a new day. follow must run after the rows change and before the other calls, since every
 * lookup binary-searches days_. Each entry in days_ holds a day's first row and its date line;
 * that line is the row's index plus the number of earlier date lines.
 */
#include "frontend/tape_lines.h"

#include <algorithm>

namespace rachomat {

void TapeLines::follow(const TapeRows& rows) {
    // A new generation or fewer rows means the rows were cleared or restored, so the days are
    // built again from row 0.
    if (rows.generation() != generation_ || rows.size() < rows_) {
        generation_ = rows.generation();
        days_.clear();
        rows_ = 0;
        last_.reset();
    }
    // Row 0 never gets a date line. For example, if rows 3 and 5 start new days, their date lines
    // are 3 and 6.
    for (; rows_ < rows.size(); ++rows_) {
        const std::optional<LocalTime> time = rows.time(rows_);
        // A row kept as text has no time: the first dated row after such rows starts its day.
        if (rows_ > 0 && time && (!last_ || !last_->sameDay(*time)))
            days_.push_back({rows_, rows_ + days_.size(), *time});
        last_ = time;
    }
}

std::optional<std::size_t> TapeLines::rowAt(std::size_t line) const {
    // The date lines up to this one come before it.
    const auto after =
        std::upper_bound(days_.begin(), days_.end(), line,
                         [](std::size_t l, const DayStart& d) { return l < d.line; });
    // The line is a date line, not a row.
    if (after != days_.begin() && std::prev(after)->line == line)
        return std::nullopt;
    const auto before = static_cast<std::size_t>(after - days_.begin());
    if (line - before >= rows_)
        return std::nullopt;
    return line - before;
}

std::optional<LocalTime> TapeLines::dayAt(std::size_t line) const {
    const auto at = std::lower_bound(days_.begin(), days_.end(), line,
                                     [](const DayStart& d, std::size_t l) { return d.line < l; });
    if (at == days_.end() || at->line != line)
        return std::nullopt;
    return at->day;
}

std::size_t TapeLines::lineOf(std::size_t row) const {
    const auto after = std::upper_bound(days_.begin(), days_.end(), row,
                                        [](std::size_t r, const DayStart& d) { return r < d.row; });
    return row + static_cast<std::size_t>(after - days_.begin());
}

}  // namespace rachomat
