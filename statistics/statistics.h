#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/formats.h"
#include "core/outcome.h"
#include "entry/entry.h"

// Statistics mode and its data list, with the four figures: mean, median, sample variance and
// standard deviation.
namespace rachomat {

// The list's count is a 16-bit number: it holds this many values at most.
inline constexpr std::int16_t kMaxValues = INT16_MAX;

enum class Figure { Mean, Median, Variance, Deviation };

class Statistics {
  public:
    explicit Statistics(const Formats& formats) : formats_(formats) {}

    Outcome switchMode();                 // a click on "Tryb Statystyczny"
    Outcome confirm(const Entry& entry);  // ZATWIERDZ: the number shown goes to the list
    Outcome show(Figure figure);

    // The mode and the data list, as a correction starts again from them.
    struct State {
        bool on = false;
        std::vector<Decimal> values;
    };
    State state() const { return {on_, values_}; }
    void restore(State s) {
        on_ = s.on;
        values_ = std::move(s.values);
    }

    bool isOn() const { return on_; }
    const std::vector<Decimal>& values() const { return values_; }

    Decimal mean() const;
    Decimal median() const;  // of the list in its current order
    Decimal variance() const;
    Decimal deviation() const;

  private:
    Decimal compute(Figure figure) const;

    const Formats& formats_;
    bool on_ = false;
    std::vector<Decimal> values_;
};

}  // namespace rachomat
