#pragma once

#include "core/formats.h"
#include "core/outcome.h"

// The memory register: MS, M+, M-, MR and MC, as on a printing calculator. Each takes the exact
// number given (the engine gives the number shown, or the result of a pending operation that M+
// or M- finished first) and returns what it did.
namespace rachomat {

class Memory {
  public:
    explicit Memory(const Formats& formats) : formats_(formats) {}

    Outcome store(const Decimal& x);
    Outcome add(const Decimal& x);
    Outcome subtract(const Decimal& x);
    Outcome recall() const;  // the memory as a result, with its exact value
    Outcome clear();

    const Decimal& value() const { return value_; }
    void restore(const Decimal& value) {
        value_ = value;
        ++version_;
    }
    unsigned version() const { return version_; }  // changes with every change of the value

    // The register as the screen names it: its plain form, or nothing while it holds 0.
    std::string text() const;

  private:
    Outcome changed(Step::Kind kind, const Decimal& x, const Decimal& memory);

    const Formats& formats_;
    Decimal value_;
    unsigned version_ = 0;
};

}  // namespace rachomat
