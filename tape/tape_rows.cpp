#include "tape/tape_rows.h"

namespace rachomat {

void TapeRows::read(const Step& step) {
    for (TapeRow& row : tapeRows(step, formats_)) rows_.push_back(std::move(row));
}

}  // namespace rachomat
