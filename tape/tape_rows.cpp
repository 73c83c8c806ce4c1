/*
 * Keeps the session's steps and builds each row only when asked for. read records where each
 * step's rows begin in firstRows_ and adds its row count to rows_; operator[] and time find the
 * step for a row by binary search over those starts, then ask paperRow for the row inside it. Rows
 * restored from an earlier run come first, so step rows are numbered after them. Corrections and
 * notes are kept by row number and dropped with their rows by cut and clear, which also give a new
 * generation and bump notesVersion_ so readers start again.
 */
#include "tape/tape_rows.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <utility>

namespace rachomat {

// Every step is kept, one without a row on screen (a chained step) too: the steps are what was
// done, in order.
void TapeRows::read(Step&& step) {
    // The start is taken before adding, so after restoring 5 rows a 2-row step covers rows 5 and
    // 6, and a step with no rows shares its start with the step after it.
    firstRows_.push_back(rows_);
    rows_ += paperRowCount(step);
    steps_.push_back(std::move(step));
}

void TapeRows::restore(std::vector<PaperRow>&& rows, std::map<std::size_t, std::string>&& notes) {
    clear();
    restored_ = std::move(rows);
    rows_ = restored_.size();
    notes_ = std::move(notes);
    // Notes for rows past the restored ones are dropped: with 3 rows, a note at row 3 goes.
    std::erase_if(notes_, [this](const auto& note) { return note.first >= rows_; });
}

void TapeRows::clear() {
    restored_.clear();
    was_.clear();
    steps_.clear();
    firstRows_.clear();
    rows_ = 0;
    notes_.clear();
    generation_ = nextGeneration();
    ++notesVersion_;
}

unsigned TapeRows::nextGeneration() {
    static std::atomic<unsigned> next{1};
    return next++;
}

void TapeRows::renew() {
    generation_ = nextGeneration();
    ++notesVersion_;
}

// The last step starting at or before the row: steps without rows share their start with the
// step after them, which is the row's.
std::size_t TapeRows::stepOf(std::size_t row) const {
    // upper_bound finds the first start greater than the row, and the one before it is the last
    // start at or before it. With starts {0, 0, 2}, row 1 gives index 2, minus 1: step 1. The row
    // must lie past the restored rows and below size().
    const auto after = std::upper_bound(firstRows_.begin(), firstRows_.end(), row);
    return static_cast<std::size_t>(std::distance(firstRows_.begin(), after)) - 1;
}

PaperRow TapeRows::operator[](std::size_t row) const {
    if (row < restored_.size())
        return restored_[row];
    const std::size_t step = stepOf(row);
    PaperRow shown = paperRow(steps_[step], row - firstRows_[step]);
    if (!was_.empty()) {
        if (const auto was = was_.find(row); was != was_.end())
            shown.was = was->second;
    }
    return shown;
}

void TapeRows::cut(std::size_t step) {
    if (step >= steps_.size())
        return;
    // The tape shrinks to where the cut step began, so the next read continues from there.
    rows_ = firstRows_[step];
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(step), steps_.end());
    firstRows_.resize(step);
    // Restored rows are all below rows_, so their notes and marks stay.
    const auto gone = [this](const auto& entry) { return entry.first >= rows_; };
    std::erase_if(was_, gone);
    std::erase_if(notes_, gone);
    generation_ = nextGeneration();
    ++notesVersion_;
}

void TapeRows::markWas(std::size_t row, const Decimal& was) {
    // Restored rows are stored rows and keep the mark themselves; step rows are made anew on each
    // read, so theirs live in was_. Rows past the tape are ignored.
    if (row < restored_.size())
        restored_[row].was = was;
    else if (row < rows_)
        was_[row] = was;
}

void TapeRows::replaceNotes(std::map<std::size_t, std::string>&& notes) {
    notes_ = std::move(notes);
    std::erase_if(notes_, [this](const auto& note) { return note.first >= rows_; });
    ++notesVersion_;
}

std::optional<LocalTime> TapeRows::time(std::size_t row) const {
    if (row < restored_.size())
        return restored_[row].time;
    return steps_[stepOf(row)].time;
}

bool TapeRows::setNote(std::size_t row, std::string_view text) {
    if (row >= rows_)
        return false;
    std::string note = cleanNote(text);
    const auto at = notes_.find(row);
    // No note and nothing left after cleaning, or the same text: notesVersion_ stays as it was.
    if (at == notes_.end() ? note.empty() : at->second == note)
        return true;  // as it was
    if (note.empty())
        notes_.erase(at);
    else
        notes_[row] = std::move(note);
    ++notesVersion_;
    return true;
}

const std::string& TapeRows::note(std::size_t row) const {
    // A static empty string lets rows without a note still return a reference.
    static const std::string kNone;
    const auto at = notes_.find(row);
    return at == notes_.end() ? kNone : at->second;
}

}  // namespace rachomat
