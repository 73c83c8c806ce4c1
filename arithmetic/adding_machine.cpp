/*
 * Runs an adding machine's column. amount adds or subtracts an amount into a running total and
 * counts it, subtotal and percent only read that total, and total, clear and end reset it. Each
 * key returns an Outcome with the display, panels and tape step for the caller to apply.
 */
#include "arithmetic/adding_machine.h"

#include <limits>

namespace rachomat {

Outcome AddingMachine::amount(Operation op, const std::optional<Decimal>& given,
                              const Decimal& shown) {
    // The amount is the given one, else the shown result that percent or resultShown marked, else
    // the last amount again; with no last amount yet, the shown number.
    const Decimal x = given ? *given : state_.resultToTake ? shown : state_.last.value_or(shown);
    const Decimal total =
        formats_.rounded(checked(op == kSubtraction ? state_.total - x : state_.total + x));
    // Checked before any state changes, so a throw here, or from checked, leaves the column
    // untouched.
    if (state_.items == std::numeric_limits<std::uint32_t>::max())
        throw OutOfRange{};
    state_.total = total;
    ++state_.items;
    state_.last = x;
    state_.resultToTake = false;
    Outcome o;
    o.show(total, formats_.signedText(total, true));
    o.step = Step::amount(op, x, total);
    o.panel(Panel::Memory, formats_.plainText(total));
    o.panel(Panel::Operation, operationName(op));
    o.startNewNumber = true;
    o.newNumber = false;
    return o;
}

Outcome AddingMachine::total() {
    Outcome o;
    // Copied out first, since resetting the state zeroes the total.
    const Decimal total = state_.total;
    o.show(total, formats_.signedText(total, true));
    o.panel(Panel::Result, formats_.plainText(total));
    if (state_.items > 0)
        o.step = Step::total(total, state_.items);
    state_ = State{};
    o.startNewNumber = true;
    o.newNumber = false;
    return o;
}

Outcome AddingMachine::subtotal() const {
    Outcome o;
    o.show(state_.total, formats_.signedText(state_.total, true));
    o.step = Step::subtotal(state_.total);
    o.startNewNumber = true;
    o.newNumber = false;
    return o;
}

Outcome AddingMachine::percent(const Decimal& rate) {
    const Decimal r = formats_.rounded(checked(rate * state_.total / 100));
    Outcome o;
    o.show(r, formats_.signedText(r, true));
    o.step = Step::percent(state_.total, kNone, rate, r);
    o.panel(Panel::Operation, "procent");
    o.panel(Panel::Result, formats_.plainText(r));
    o.startNewNumber = true;
    o.newNumber = false;
    state_.resultToTake = true;
    return o;
}

Outcome AddingMachine::clear() {
    state_ = State{};
    return {};
}

Outcome AddingMachine::end() {
    Outcome o;
    if (state_.items > 0)
        o.step = Step::logicChanged();
    state_ = State{};
    return o;
}

}  // namespace rachomat
