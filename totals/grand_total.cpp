#include "totals/grand_total.h"

#include <limits>

namespace rachomat {

void GrandTotal::add(const Decimal& result) {
    const Decimal total = checked(state_.total + result);
    if (state_.count == std::numeric_limits<std::uint32_t>::max())
        throw OutOfRange{};
    state_.total = total;
    ++state_.count;
    ++version_;
}

// Shown as a result, in the signed form with a zero before a bare point; it counts as the
// number entered for a pending operation, and the next digit starts a new number.
Outcome GrandTotal::show() const {
    Outcome o;
    o.show(state_.total, formats_.signedText(state_.total, true));
    o.step = Step::grandTotal(state_.total, state_.count);
    o.startNewNumber = true;
    o.newNumber = true;
    return o;
}

Outcome GrandTotal::clear() {
    state_ = State{};
    ++version_;
    Outcome o;
    o.step = Step::grandTotalClear();
    return o;
}

}  // namespace rachomat
