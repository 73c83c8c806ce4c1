#include "arithmetic/chain.h"

namespace rachomat {

Decimal Chain::startingValue() const {
    return state_.pending == kAddition || state_.pending == kSubtraction
               ? state_.total + state_.firstOperand
               : state_.firstOperand;
}

// The divisor stays on the display, and the next digit starts a new one in its place.
void Chain::refuseDivisionByZero() {
    dialogs_.messageBox("Dzielenie przez zero", Buttons::Ok, Icon::None, kProgramTitle);
    entry_.startNewNumber();
}

// A number entered since the last operator key first finishes the pending operation (a
// chained step), whichever operator comes next; a different operator then starts a new
// calculation from that result, or from the number shown when no step was due. Without a new
// number a different operator only replaces the pending one.
void Chain::operatorKey(Operation op) {
    const bool step = state_.pending != kNone && entry_.hasNewNumber();
    if (step && !chainedStep())
        return;  // a refused division stays pending, its divisor still on the display
    if (state_.pending != op) {
        // After a step its exact result goes on, not the 15 digits shown of it.
        state_.firstOperand = step ? state_.total : entry_.value();
        state_.pending = op;
        state_.total = 0;
    }
    status_.set(Panel::Memory, formats_.plainText(state_.firstOperand));
    status_.set(Panel::Operation, operationName(op));
    entry_.startNewNumber();
    entry_.markNumberUsed();
}

// One step of the pending operation with the number shown: the total goes to the running
// total and the display; for + and - the chain goes on from the total, for * and / from the
// first operand.
bool Chain::chainedStep() {
    const Operation op = state_.pending;
    const Decimal x = entry_.value();
    const Decimal start = checked(startingValue());
    if (op == kDivision && x.isZero()) {
        // Any number that is zero, whatever its text: no infinity ever shows.
        refuseDivisionByZero();
        return false;
    }
    const Decimal total = checked(combine(op, start, x));
    const std::string shown = formats_.signedText(total, true);
    tape_.chainedStep(start, op, entry_.text(), total);
    state_.total = total;
    entry_.show(total, shown);
    state_.firstOperand = op == kAddition || op == kSubtraction ? 0 : total;
    return true;
}

// The pending operation with its second operand: the result becomes the running total, and
// with the tape on its line goes to the tape.
bool Chain::finishPending(const Decimal& operand) {
    const Operation op = state_.pending;
    if (op == kDivision && operand.isZero()) {
        refuseDivisionByZero();
        return false;
    }
    const Decimal start = checked(startingValue());
    const Decimal result = checked(combine(op, start, operand));
    tape_.calculation(start, op, operand, result);
    state_.total = result;
    return true;
}

// Finishes the pending operation, or with nothing pending takes the number shown as the
// result. The result shows with a zero before a bare point (" 0.5"), so that it reads as a
// number.
void Chain::equals() {
    if (state_.pending != kNone) {
        if (!finishPending(entry_.value()))
            return;  // a refused division stays pending, its divisor still on the display
    } else {
        state_.total = entry_.value();
    }
    const std::string result = formats_.plainText(state_.total);
    entry_.show(state_.total, formats_.signedText(state_.total, true));
    state_.firstOperand = 0;
    state_.pending = kNone;
    entry_.startNewNumber();
    entry_.markNumberUsed();
    status_.set(Panel::Result, result);
}

// Percent by the pending operation: + and - add the percentage of the number the calculation
// has reached or take it away, / gives what percent that number is of the one shown, and * or
// nothing pending the percentage alone. It finishes the calculation, so a following = shows
// the same figure.
void Chain::percent() {
    const Decimal s = entry_.value();
    const Decimal p = checked(startingValue());
    if (state_.pending == kDivision && s.isZero()) {
        refuseDivisionByZero();
        return;  // the division stays pending
    }
    Decimal r = s * 1 / 100 * p;
    if (state_.pending == kSubtraction)
        r = p - s * 1 / 100 * p;
    else if (state_.pending == kAddition)
        r = s * 1 / 100 * p + p;
    else if (state_.pending == kDivision)
        r = p / s * 100;
    const std::string shown = formats_.plainText(r);
    tape_.percent(p, state_.pending, s, r);
    entry_.show(r, shown);
    status_.set(Panel::Operation, "procent");
    status_.set(Panel::Result, shown);
    entry_.startNewNumber();
    entry_.markNumberUsed();
    state_.pending = kNone;
    state_.total = r;
}

void Chain::clear() {
    state_ = State{};
    for (Panel p : {Panel::Memory, Panel::Result, Panel::Operation}) status_.set(p, "");
}

}  // namespace rachomat
