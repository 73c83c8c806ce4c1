#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/step.h"
#include "tape/tape_table.h"

// The tape on screen: every step of this session as its rows (tape_table.h), whether or not the
// tape file is on, newest last, and the notes a person wrote beside them. It keeps the steps as
// values and makes a row only when the row is asked for, so a step costs a click nothing more
// than its numbers, and a list on screen asks only for the rows it shows. It starts empty, or
// with the rows and notes of a session kept from an earlier run (before every step of this
// run); clearing it leaves the file alone.
namespace rachomat {

class TapeRows {
  public:
    void read(Step&& step);  // a step's rows, kept as the step itself
    // The rows and notes of a kept session, in place of all.
    void restore(std::vector<PaperRow>&& rows, std::map<std::size_t, std::string>&& notes);
    void clear();
    // Changes at every clearing and restoring, so a reader that kept the rows knows to start
    // again; no two tapes of a run share one, so a reader handed another tape starts again too.
    unsigned generation() const { return generation_; }
    // A tape copied back in place of this one: a generation of its own.
    void renew();

    std::size_t size() const { return rows_; }
    bool empty() const { return rows_ == 0; }
    PaperRow operator[](std::size_t row) const;  // row < size()
    std::optional<LocalTime> time(std::size_t row) const;
    // The steps of this run, in order, those without a row on screen among them (the rows kept
    // from an earlier run have none).
    const std::deque<Step>& steps() const { return steps_; }

    // The steps from `step` (counted from 0 among the steps) on taken off, with their rows, notes
    // and marks: the steps read next follow those before it. Never the rows kept.
    void cut(std::size_t step);

    // A keyed amount corrected: the row shows the amount it had before (PaperRow::was).
    void markWas(std::size_t row, const Decimal& was);
    // The notes in place of all (rows beyond the tape dropped).
    void replaceNotes(std::map<std::size_t, std::string>&& notes);

    // A row's note, as cleanNote leaves it ("": none, which removes it). False for no such row.
    bool setNote(std::size_t row, std::string_view text);
    const std::string& note(std::size_t row) const;
    const std::map<std::size_t, std::string>& notes() const { return notes_; }
    // Changes at every note written.
    unsigned notesVersion() const { return notesVersion_; }

  private:
    static unsigned nextGeneration();
    std::size_t stepOf(std::size_t row) const;

    std::vector<PaperRow> restored_;      // rows kept from an earlier run, before the steps
    std::deque<Step> steps_;              // no copying of the steps as the session grows
    std::vector<std::size_t> firstRows_;  // the row each step starts at
    std::size_t rows_ = 0;
    std::map<std::size_t, std::string> notes_;  // by row, only the rows that have one
    std::map<std::size_t, Decimal> was_;        // by row, the corrected rows of the steps
    unsigned generation_ = nextGeneration();
    unsigned notesVersion_ = 0;
};

}  // namespace rachomat
