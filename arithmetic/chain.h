#pragma once

#include "core/formats.h"
#include "core/operation.h"
#include "core/outcome.h"
#include "entry/entry.h"

// The calculation in progress: the pending operation, its first operand and the running total,
// moved on by the operator keys, equals and percent. Left to right, as on a desk calculator.
// Each key takes the number entered and returns what it did; the engine shows it.
namespace rachomat {

class Chain {
  public:
    struct State {
        Decimal total;         // the running total of chained + and - steps; a result
        Decimal firstOperand;  // of the pending operation
        Operation pending = kNone;
    };

    explicit Chain(const Formats& formats) : formats_(formats) {}

    Outcome operatorKey(Operation op, const Entry& entry);
    Outcome equals(const Entry& entry);
    Outcome percent(const Entry& entry);
    Outcome clear();  // CE: nothing pending, every number 0, the panels it writes emptied

    const State& state() const { return state_; }
    void restore(const State& s) { state_ = s; }

  private:
    // The value a step of the pending operation starts from: the running total for + and -,
    // the first operand for * and /.
    Decimal startingValue() const;

    const Formats& formats_;
    State state_;
};

}  // namespace rachomat
