#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "core/formats.h"
#include "core/step.h"
#include "tape/tape.h"

// The tape on screen: every step of this session as the rows the tape file gets for it, whether
// or not the file is on, newest last. It keeps the steps as values and writes a row's text only
// when the row is asked for, so a step costs a click nothing more than its numbers, and a list
// on screen asks only for the rows it shows. It starts empty, or with the rows of a session kept
// from an earlier run (as texts and numbers, before every step of this run); clearing it leaves
// the file alone.
namespace rachomat {

class TapeRows {
  public:
    explicit TapeRows(const Formats& formats) : formats_(formats) {}

    void read(Step&& step);                     // a step's rows, kept as the step itself
    void restore(std::vector<TapeRow>&& rows);  // the rows of a kept session, in place of all
    void clear();
    // Changes at every clearing and restoring, so a reader that kept the rows knows to start
    // again.
    unsigned generation() const { return generation_; }

    std::size_t size() const { return rows_; }
    bool empty() const { return rows_ == 0; }
    TapeRow operator[](std::size_t row) const;  // row < size()

  private:
    const Formats& formats_;
    std::vector<TapeRow> restored_;       // rows kept from an earlier run, before the steps
    std::deque<Step> steps_;              // no copying of the steps as the session grows
    std::vector<std::size_t> firstRows_;  // the row each step starts at
    std::size_t rows_ = 0;
    unsigned generation_ = 0;
};

}  // namespace rachomat
