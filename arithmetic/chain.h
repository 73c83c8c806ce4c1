#pragma once

#include "arithmetic/operation.h"
#include "core/dialogs.h"
#include "core/formats.h"
#include "core/screen.h"
#include "keypad/entry.h"
#include "tape/tape.h"

// The calculation in progress: the pending operation, its first operand and the running total,
// moved on by the operator keys, equals and percent. Left to right, as on a desk calculator.
namespace rachomat {

class Chain {
  public:
    struct State {
        Decimal total;         // the running total of chained + and - steps; a result
        Decimal firstOperand;  // of the pending operation
        Operation pending = kNone;
    };

    Chain(Entry& entry, StatusTexts& status, Tape& tape, Dialogs& dialogs, const Formats& formats)
        : entry_(entry), status_(status), tape_(tape), dialogs_(dialogs), formats_(formats) {}

    void operatorKey(Operation op);
    void equals();
    void percent();
    void clear();  // CE: nothing pending, every number 0, the panels it writes emptied

    const State& state() const { return state_; }
    void restore(const State& s) { state_ = s; }

  private:
    // The value a step of the pending operation starts from: the running total for + and -,
    // the first operand for * and /.
    Decimal startingValue() const;
    bool chainedStep();                  // false when a division by zero was refused
    bool finishPending(const Decimal& operand);  // false when a division by zero was refused
    void refuseDivisionByZero();

    Entry& entry_;
    StatusTexts& status_;
    Tape& tape_;
    Dialogs& dialogs_;
    const Formats& formats_;
    State state_;
};

}  // namespace rachomat
