#pragma once

#include <cstdint>

#include "core/formats.h"
#include "core/outcome.h"

// The grand total (GT), as on a printing calculator: the sum of the results that = and % showed
// when they finished an operation, each as the places rounded it, and how many they were. The
// engine adds each such result; GT shows the total as MR shows the memory, and clearing it
// empties both.
namespace rachomat {

class GrandTotal {
  public:
    struct State {
        Decimal total;
        std::uint32_t count = 0;  // results added since it was last cleared
    };

    explicit GrandTotal(const Formats& formats) : formats_(formats) {}

    // A total beyond the calculator's range, or a count beyond what a tape row keeps, throws
    // OutOfRange before anything changes: the engine undoes the key that finished.
    void add(const Decimal& result);
    Outcome show() const;  // the total as a result, with its exact value
    Outcome clear();

    const State& state() const { return state_; }
    void restore(const State& s) {
        state_ = s;
        ++version_;
    }
    unsigned version() const { return version_; }  // changes with every change of the state

  private:
    const Formats& formats_;
    State state_;
    unsigned version_ = 0;
};

}  // namespace rachomat
