#include "tape/tape_rows.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace rachomat {

void TapeRows::read(Step&& step) {
    firstRows_.push_back(rows_);
    rows_ += tapeRowCount(step);
    steps_.push_back(std::move(step));
}

void TapeRows::restore(std::vector<TapeRow>&& rows) {
    clear();
    restored_ = std::move(rows);
    rows_ = restored_.size();
}

void TapeRows::clear() {
    restored_.clear();
    steps_.clear();
    firstRows_.clear();
    rows_ = 0;
    ++generation_;
}

TapeRow TapeRows::operator[](std::size_t row) const {
    if (row < restored_.size())
        return restored_[row];
    const auto after = std::upper_bound(firstRows_.begin(), firstRows_.end(), row);
    const auto step = static_cast<std::size_t>(std::distance(firstRows_.begin(), after)) - 1;
    return tapeRow(steps_[step], row - firstRows_[step], formats_);
}

}  // namespace rachomat
