#pragma once

#include <cstdint>
#include <optional>

#include "core/formats.h"
#include "core/operation.h"
#include "core/outcome.h"

// The column of an adding machine: each amount keyed is added to its total by the + keyed
// after it, or subtracted by the -, and counted; + or - again with no new amount takes the last
// one again. The total key shows the column's total and ends it; the subtotal shows it and goes
// on. Each key returns what it did; the engine gives it the amount (the number shown, read in
// grosze where due) and adds a total to the grand total.
namespace rachomat {

class AddingMachine {
  public:
    struct State {
        Decimal total;
        std::uint32_t items = 0;      // amounts added or subtracted since the column began
        std::optional<Decimal> last;  // the last amount, which + or - alone takes again
        // A result shown by * / or % that + or - takes as the next amount.
        bool resultToTake = false;
    };

    explicit AddingMachine(const Formats& formats) : formats_(formats) {}

    // + (kAddition) or - (kSubtraction) with the amount given, or with none the last amount
    // again; with neither, the number shown (`shown`) is the amount.
    Outcome amount(Operation op, const std::optional<Decimal>& given, const Decimal& shown);
    // The column's total shown and the column ended; nothing added since the last total: 0,
    // and no tape line.
    Outcome total();
    Outcome subtotal() const;
    // That per cent of the running total, shown for + or - to take.
    Outcome percent(const Decimal& rate);
    // A * / or % result is on the display: the next + or - takes it.
    void resultShown() { state_.resultToTake = true; }
    Outcome clear();
    // The column ended without a total (the logic changed): a tape line says so when it held
    // any amount.
    Outcome end();

    const State& state() const { return state_; }
    void restore(const State& s) { state_ = s; }

  private:
    const Formats& formats_;
    State state_;
};

}  // namespace rachomat
