#pragma once

#include <cstddef>
#include <vector>

#include "core/formats.h"
#include "core/step.h"
#include "tape/tape.h"

// The tape on screen: every step of this session as the rows the tape file gets for it, whether
// or not the file is on, newest last. It starts empty at each run; clearing it leaves the file
// alone.
namespace rachomat {

class TapeRows : public StepReader {
  public:
    explicit TapeRows(const Formats& formats) : formats_(formats) {}

    void read(const Step& step) override;
    void clear() { rows_.clear(); }

    const std::vector<TapeRow>& rows() const { return rows_; }

  private:
    const Formats& formats_;
    std::vector<TapeRow> rows_;
};

}  // namespace rachomat
