#pragma once

#include <string>
#include <utility>

#include "core/decimal.h"
#include "core/number_text.h"

// The number texts as the keys write them, with the guard every shown or stored number goes
// through: a number beyond the calculator's range throws OutOfRange, and the engine undoes the
// key.
namespace rachomat {

struct OutOfRange {};

// The range a person is promised: magnitudes up to the largest double, about 1.8E+308. Smaller
// magnitudes, down to the decimal format's own limit, are kept as they are.
inline const Decimal& largestNumber() {
    static const Decimal largest = Decimal::parse("1.7976931348623157E+308");
    return largest;
}

inline bool inRange(const Decimal& x) {
    // Most numbers are far from the edge: below 10^308 whatever their digits.
    if (x.isFinite() && x.exponent() <= 308 - 34)
        return true;
    return x.isFinite() && x.abs() <= largestNumber();
}

inline Decimal checked(const Decimal& x) {
    if (!inRange(x))
        throw OutOfRange{};
    return x;
}

class Formats {
  public:
    explicit Formats(std::string separator) : separator_(std::move(separator)) {}

    const std::string& separator() const { return separator_; }
    void setSeparator(std::string s) { separator_ = std::move(s); }

    // " 5", "-.25"; with zeroBeforePoint " 0.5".
    std::string signedText(const Decimal& x, bool zeroBeforePoint = false) const {
        return signedForm(checked(x), zeroBeforePoint);
    }
    // "5", "-0,25" with the locale's separator.
    std::string plainText(const Decimal& x) const { return plainForm(checked(x), separator_); }
    Decimal read(const std::string& text) const {
        return checked(lenientReading(text, separator_));
    }

  private:
    std::string separator_;
};

}  // namespace rachomat
