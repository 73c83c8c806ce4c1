#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "core/decimal.h"
#include "core/number_text.h"
#include "core/places.h"

// The number texts as the keys write them, with the guard every shown or stored number goes
// through: a number beyond the calculator's range throws OutOfRange, and the engine undoes the
// key. They follow the settings of decimal places, which also round every result.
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

    // The decimal places and the rounding of results (core/places.h), which the texts follow.
    DecimalPlaces places() const { return places_; }
    Rounding rounding() const { return rounding_; }
    void setPlaces(DecimalPlaces p) { places_ = p; }
    void setRounding(Rounding r) { rounding_ = r; }
    bool amounts() const { return places_ == DecimalPlaces::Amounts; }

    // A result as the settings keep it: rounded to the places, or as computed with Floating.
    Decimal rounded(const Decimal& x) const {
        return places_ == DecimalPlaces::Floating ? x : x.rounded(placesOf(places_), rounding_);
    }

    // " 5", "-.25"; with zeroBeforePoint " 0.5". With places fixed " 5.00", " 0.25".
    std::string signedText(const Decimal& x, bool zeroBeforePoint = false) const {
        return signedText(x, zeroBeforePoint, places_);
    }
    // The same in the places given: a tape row keeps the places of its step, and a number
    // that shows as typed the floating form.
    std::string signedText(const Decimal& x, bool zeroBeforePoint, DecimalPlaces places) const {
        if (places == DecimalPlaces::Floating)
            return signedForm(checked(x), zeroBeforePoint);
        return signedFixedForm(checked(x), placesOf(places), zeroBeforePoint);
    }
    // "5", "-0,25" with the locale's separator: the status panels and the memory.
    std::string plainText(const Decimal& x) const { return plainText(x, separator_); }
    // "5", "-0.25": the display's form of a result shown without a sign position.
    std::string pointText(const Decimal& x) const { return plainText(x, "."); }
    Decimal read(const std::string& text) const {
        return checked(lenientReading(text, separator_));
    }

  private:
    std::string plainText(const Decimal& x, std::string_view separator) const {
        if (places_ == DecimalPlaces::Floating)
            return plainForm(checked(x), separator);
        return plainFixedForm(checked(x), placesOf(places_), separator);
    }

    std::string separator_;
    DecimalPlaces places_ = DecimalPlaces::Floating;
    Rounding rounding_ = Rounding::HalfUp;
};

}  // namespace rachomat
