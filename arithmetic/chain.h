#pragma once

#include <cstdint>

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
        // The operands of + and - since the chain of them began, the first included; 0 after
        // = or % and after CE.
        std::uint32_t items = 0;
    };

    explicit Chain(const Formats& formats) : formats_(formats) {}

    Outcome operatorKey(Operation op, const Entry& entry);
    Outcome equals(const Entry& entry);
    Outcome percent(const Entry& entry);
    // The running total without ending the calculation: the value a pending + or - has
    // reached, or with none the number shown. A number typed for a pending + or - goes in
    // first, as that key would take it (the engine applies that step before this).
    Outcome subtotal(const Entry& entry) const;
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
