#pragma once

#include <cmath>
#include <string>
#include <utility>

#include "core/number_text.h"

// The number texts as the keys write them, with the guard every shown or stored number goes
// through: a number that is not finite throws OutOfRange, and the engine undoes the key.
namespace rachomat {

struct OutOfRange {};

inline double checked(double x) {
    if (!std::isfinite(x))
        throw OutOfRange{};
    return x;
}

class Formats {
  public:
    explicit Formats(std::string separator) : separator_(std::move(separator)) {}

    const std::string& separator() const { return separator_; }
    void setSeparator(std::string s) { separator_ = std::move(s); }

    // " 5", "-.25"; with zeroBeforePoint " 0.5".
    std::string signedText(double x, bool zeroBeforePoint = false) const {
        return signedForm(checked(x), zeroBeforePoint);
    }
    // "5", "-0,25" with the locale's separator.
    std::string plainText(double x) const { return plainForm(checked(x), separator_); }
    double read(const std::string& text) const { return checked(lenientReading(text, separator_)); }

  private:
    std::string separator_;
};

}  // namespace rachomat
