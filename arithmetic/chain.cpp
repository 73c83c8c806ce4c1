#include "arithmetic/chain.h"

namespace rachomat {

namespace {

bool adds(Operation op) {
    return op == kAddition || op == kSubtraction;
}

}  // namespace

Decimal Chain::startingValue() const {
    return adds(state_.pending) ? state_.total + state_.firstOperand : state_.firstOperand;
}

// A number entered since the last operator key first finishes the pending operation (a
// chained step), whichever operator comes next; a different operator then starts a new
// calculation from that result, or from the number shown when no step was due. Without a new
// number a different operator only replaces the pending one. Each result is rounded as the
// settings say. In A a typed whole number that + or - takes, as either operand, is read in
// grosze, and the display shows it so.
Outcome Chain::operatorKey(Operation op, const Entry& entry) {
    Outcome o;
    const bool stepDue = state_.pending != kNone && entry.hasNewNumber();
    if (stepDue) {
        // One step of the pending operation with the number shown: the total goes to the
        // running total and the display; for + and - the chain goes on from the total, for
        // * and / from the first operand.
        const Operation pending = state_.pending;
        const Decimal x = adds(pending) ? entry.addend() : entry.value();
        const Decimal start = checked(startingValue());
        if (pending == kDivision && x.isZero()) {
            o.refusal = Refusal::DivisionByZero;  // any number that is zero, whatever its text
            return o;
        }
        const Decimal total = formats_.rounded(checked(combine(pending, start, x)));
        o.show(total, formats_.signedText(total, true));
        o.step = Step::chained(start, pending, entry.text(), x, total);
        o.taken = Step::taken(op, x);
        state_.total = total;
        state_.firstOperand = adds(pending) ? Decimal() : total;
        if (adds(pending))
            ++state_.items;
    }
    if (state_.pending != op) {
        // A chain of + and - begins: the number it starts from is its first operand.
        if (adds(op) && !adds(state_.pending))
            state_.items = 1;
        // After a step its exact result goes on, not the 15 digits shown of it.
        if (stepDue) {
            state_.firstOperand = state_.total;
        } else if (adds(op) && entry.readInGrosze()) {
            state_.firstOperand = entry.addend();
            o.show(state_.firstOperand, formats_.signedText(state_.firstOperand, true));
        } else {
            state_.firstOperand = entry.value();
        }
        if (!stepDue)
            o.taken = Step::taken(op, state_.firstOperand);
        state_.pending = op;
        state_.total = Decimal();
    }
    o.panel(Panel::Memory, formats_.plainText(state_.firstOperand));
    o.panel(Panel::Operation, operationName(op));
    o.startNewNumber = true;
    o.newNumber = false;
    return o;
}

// Finishes the pending operation, or with nothing pending takes the number shown as the
// result. The result, rounded as the settings say, shows with a zero before a bare point
// (" 0.5"), so that it reads as a number.
Outcome Chain::equals(const Entry& entry) {
    Outcome o;
    const Operation op = state_.pending;
    const Decimal x = adds(op) ? entry.addend() : entry.value();
    if (op != kNone) {
        if (op == kDivision && x.isZero()) {
            o.refusal = Refusal::DivisionByZero;  // the division stays pending, its divisor shown
            return o;
        }
        const Decimal start = checked(startingValue());
        const Decimal result = formats_.rounded(checked(combine(op, start, x)));
        o.step = Step::calculation(start, op, x, result);
        // The amounts the total holds: those + and - took, and the one = takes.
        if (adds(op))
            o.step->count = state_.items + 1;
        state_.total = result;
    } else {
        state_.total = formats_.rounded(x);
    }
    o.panel(Panel::Result, formats_.plainText(state_.total));
    o.show(state_.total, formats_.signedText(state_.total, true));
    state_.firstOperand = Decimal();
    state_.pending = kNone;
    state_.items = 0;
    o.startNewNumber = true;
    o.newNumber = false;
    return o;
}

Outcome Chain::subtotal(const Entry& entry) const {
    const Decimal value =
        adds(state_.pending) ? formats_.rounded(checked(startingValue())) : entry.value();
    Outcome o;
    o.show(value, formats_.signedText(value, true));
    o.step = Step::subtotal(value);
    o.startNewNumber = true;
    if (adds(state_.pending))
        o.newNumber = false;  // the pending + or - waits for the next amount
    return o;
}

// Percent by the pending operation: + and - add the percentage of the number the calculation
// has reached or take it away, / gives what percent that number is of the one shown, and * or
// nothing pending the percentage alone; the rate is taken as it is shown. It finishes the
// calculation, so a following = shows the same figure.
Outcome Chain::percent(const Entry& entry) {
    const Decimal s = entry.value();
    const Decimal p = checked(startingValue());
    Outcome o;
    if (state_.pending == kDivision && s.isZero()) {
        o.refusal = Refusal::DivisionByZero;  // the division stays pending
        return o;
    }
    Decimal r = s * 1 / 100 * p;
    if (state_.pending == kSubtraction)
        r = p - s * 1 / 100 * p;
    else if (state_.pending == kAddition)
        r = s * 1 / 100 * p + p;
    else if (state_.pending == kDivision)
        r = p / s * 100;
    r = formats_.rounded(r);
    // Without a sign position: the display with its point, the panel with the system's separator.
    o.step = Step::percent(p, state_.pending, s, r);
    o.show(r, formats_.pointText(r));
    o.panel(Panel::Operation, "procent");
    o.panel(Panel::Result, formats_.plainText(r));
    o.startNewNumber = true;
    o.newNumber = false;
    state_.pending = kNone;
    state_.total = r;
    state_.items = 0;
    return o;
}

Outcome Chain::clear() {
    state_ = State{};
    Outcome o;
    for (Panel p : {Panel::Memory, Panel::Result, Panel::Operation}) o.panel(p, "");
    return o;
}

}  // namespace rachomat
