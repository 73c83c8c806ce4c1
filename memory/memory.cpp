#include "memory/memory.h"

namespace rachomat {

// A memory beyond the calculator's range throws before anything changes: the engine undoes
// the command and says why.
Outcome Memory::changed(Step::Kind kind, const Decimal& x, const Decimal& memory) {
    value_ = checked(memory);
    ++version_;
    Outcome o;
    o.step = Step::memory(kind, x, value_);
    // The number stays on the display; the next digit starts a new one.
    o.startNewNumber = true;
    return o;
}

Outcome Memory::store(const Decimal& x) {
    return changed(Step::Kind::MemoryStore, x, x);
}

Outcome Memory::add(const Decimal& x) {
    return changed(Step::Kind::MemoryAdd, x, value_ + x);
}

Outcome Memory::subtract(const Decimal& x) {
    return changed(Step::Kind::MemorySubtract, x, value_ - x);
}

// Shown as a result, in the signed form with a zero before a bare point; it counts as the
// number entered for a pending operation, and the next digit starts a new number.
Outcome Memory::recall() const {
    Outcome o;
    o.show(value_, formats_.signedText(value_, true));
    o.step = Step::memory(Step::Kind::MemoryRecall, value_, value_);
    o.startNewNumber = true;
    o.newNumber = true;
    return o;
}

Outcome Memory::clear() {
    value_ = Decimal();
    ++version_;
    Outcome o;
    o.step = Step::memory(Step::Kind::MemoryClear, Decimal(), Decimal());
    return o;
}

std::string Memory::text() const {
    return value_.isZero() ? std::string() : formats_.plainText(value_);
}

}  // namespace rachomat
