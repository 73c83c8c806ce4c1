#include "core/decimal.h"

#include <algorithm>
#include <charconv>

extern "C" {
#include <bid_conf.h>
#include <bid_functions.h>
}

namespace rachomat {

// The bits of a Decimal as the library's type, and back.
struct DecimalAccess {
    static BID_UINT128 of(const Decimal& d) {
        BID_UINT128 x;
        x.w[BID_LOW_128W] = d.low_;
        x.w[BID_HIGH_128W] = d.high_;
        return x;
    }
    static Decimal make(const BID_UINT128& x) {
        Decimal d;
        d.low_ = x.w[BID_LOW_128W];
        d.high_ = x.w[BID_HIGH_128W];
        return d;
    }
};

namespace {

using A = DecimalAccess;

// Every operation rounds to nearest, ties to even. The exception flags are not needed (a
// result out of range is an infinity, an invalid one a NaN) and go to a scratch variable.
constexpr int kRounding = BID_ROUNDING_TO_NEAREST;

// The encoding: sign bit, then either a 14-bit exponent and a 113-bit coefficient, or (both
// bits after the sign set) an infinity, a NaN, or a coefficient too large to be canonical,
// which counts as zero.
constexpr std::uint64_t kSignBit = 0x8000'0000'0000'0000ULL;
constexpr std::uint64_t kCoefficientHighBits = 0x0001'FFFF'FFFF'FFFFULL;
constexpr int kExponentBias = 6176;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// An exponent is followed this far: any number past it is an infinity or zero in the format.
constexpr long kExponentLimit = 100'000;
// Significant digits handed to the library: one more than it keeps, and then a last non-zero
// digit standing for the dropped ones, so that rounding to 34 digits still sees whether the
// rest is below, at or above a half.
constexpr std::size_t kDigitsKept = 35;

__extension__ typedef unsigned __int128 Wide;

}  // namespace

// Zero is the coefficient 0 with the exponent 0.
Decimal::Decimal() : high_(static_cast<std::uint64_t>(kExponentBias) << 49) {}

Decimal::Decimal(int value) {
    const BID_UINT128 x = bid128_from_int32(value);
    low_ = x.w[BID_LOW_128W];
    high_ = x.w[BID_HIGH_128W];
}

Decimal Decimal::parse(std::string_view number) {
    std::size_t i = 0;
    const bool negative = !number.empty() && number[0] == '-';
    if (!number.empty() && (number[0] == '-' || number[0] == '+'))
        ++i;
    std::string coefficient;
    long exponent = 0;
    bool dropped = false;  // a non-zero digit was dropped
    bool point = false;
    for (; i < number.size(); ++i) {
        const char c = number[i];
        if (c == '.') {
            point = true;
            continue;
        }
        if (!isDigit(c))
            break;
        if (coefficient.empty() && c == '0') {
            if (point)
                --exponent;
            continue;
        }
        if (coefficient.size() < kDigitsKept) {
            coefficient.push_back(c);
            if (point)
                --exponent;
        } else {
            dropped = dropped || c != '0';
            if (!point)
                ++exponent;
        }
    }
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        const bool down = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+'))
            ++i;
        long e = 0;
        for (; i < number.size() && isDigit(number[i]); ++i)
            e = std::min(e * 10 + (number[i] - '0'), kExponentLimit);
        exponent += down ? -e : e;
    }
    if (coefficient.empty()) {
        coefficient = "0";
        exponent = 0;
    }
    if (dropped) {
        coefficient.push_back('1');
        --exponent;
    }
    exponent = std::clamp(exponent, -kExponentLimit, kExponentLimit);
    std::string text = negative ? "-" : "+";
    text += coefficient;
    text += 'E';
    text += std::to_string(exponent);
    _IDEC_flags flags = 0;
    return A::make(bid128_from_string(text.data(), kRounding, &flags));
}

Decimal Decimal::fromDouble(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return parse(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

Decimal Decimal::notANumber() {
    return A::make(bid128_nan(nullptr));
}

double Decimal::toDouble() const {
    _IDEC_flags flags = 0;
    return bid128_to_binary64(A::of(*this), kRounding, &flags);
}

bool Decimal::isFinite() const {
    return bid128_isFinite(A::of(*this)) != 0;
}

bool Decimal::isNaN() const {
    return bid128_isNaN(A::of(*this)) != 0;
}

bool Decimal::isZero() const {
    return bid128_isZero(A::of(*this)) != 0;
}

bool Decimal::isNegative() const {
    return !isNaN() && !isZero() && (high_ & kSignBit) != 0;
}

Decimal Decimal::operator-() const {
    return A::make(bid128_negate(A::of(*this)));
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    _IDEC_flags flags = 0;
    return A::make(bid128_add(A::of(a), A::of(b), kRounding, &flags));
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    _IDEC_flags flags = 0;
    return A::make(bid128_sub(A::of(a), A::of(b), kRounding, &flags));
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    _IDEC_flags flags = 0;
    return A::make(bid128_mul(A::of(a), A::of(b), kRounding, &flags));
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    _IDEC_flags flags = 0;
    return A::make(bid128_div(A::of(a), A::of(b), kRounding, &flags));
}

bool operator==(const Decimal& a, const Decimal& b) {
    _IDEC_flags flags = 0;
    return bid128_quiet_equal(A::of(a), A::of(b), &flags) != 0;
}

bool operator<(const Decimal& a, const Decimal& b) {
    _IDEC_flags flags = 0;
    return bid128_quiet_less(A::of(a), A::of(b), &flags) != 0;
}

Decimal Decimal::abs() const {
    return A::make(bid128_abs(A::of(*this)));
}

int Decimal::exponent() const {
    // Both encodings of a finite value keep the exponent in 14 bits, after two more bits in the
    // second one (a coefficient too large to be canonical, which is zero).
    if ((high_ >> 61 & 3) == 3)
        return static_cast<int>(high_ >> 47 & 0x3FFF) - kExponentBias;
    return static_cast<int>(high_ >> 49 & 0x3FFF) - kExponentBias;
}

Decimal Decimal::remainder(const Decimal& divisor) const {
    _IDEC_flags flags = 0;
    return A::make(bid128_fmod(A::of(*this), A::of(divisor), &flags));
}

Decimal Decimal::rounded(int places, Rounding rounding) const {
    if (!isFinite() || exponent() >= -places)
        return *this;
    // The quantum 1E-places: the coefficient 1 with that exponent.
    Decimal quantum;
    quantum.low_ = 1;
    quantum.high_ = static_cast<std::uint64_t>(kExponentBias - places) << 49;
    // The magnitude is rounded, so that up and down mean away from zero and towards it
    // whatever the sign.
    const int mode = rounding == Rounding::HalfUp ? BID_ROUNDING_TIES_AWAY
                     : rounding == Rounding::Up   ? BID_ROUNDING_UP
                                                  : BID_ROUNDING_TO_ZERO;
    _IDEC_flags flags = 0;
    const Decimal r = A::make(bid128_quantize(A::of(abs()), A::of(quantum), mode, &flags));
    if (r.isZero())
        return Decimal();
    return isNegative() ? -r : r;
}

namespace {

// One of the library's functions of one number, rounded to nearest.
using LibraryFunction = BID_UINT128 (*)(BID_UINT128, _IDEC_round, _IDEC_flags*);

Decimal applied(LibraryFunction f, const Decimal& x) {
    _IDEC_flags flags = 0;
    return A::make(f(A::of(x), kRounding, &flags));
}

}  // namespace

Decimal sqrt(const Decimal& x) {
    return applied(bid128_sqrt, x);
}

Decimal log10(const Decimal& x) {
    return applied(bid128_log10, x);
}

Decimal ln(const Decimal& x) {
    return applied(bid128_log, x);
}

Decimal sin(const Decimal& x) {
    return applied(bid128_sin, x);
}

Decimal cos(const Decimal& x) {
    return applied(bid128_cos, x);
}

// Read from the bits: far quicker than the library's text, and the display is written on
// every key.
Decimal::Digits Decimal::digits() const {
    Digits d;
    d.negative = (high_ & kSignBit) != 0;
    Wide coefficient = 0;
    if ((high_ >> 61 & 3) != 3) {
        coefficient = static_cast<Wide>(high_ & kCoefficientHighBits) << 64 | low_;
        d.exponent = static_cast<int>(high_ >> 49 & 0x3FFF) - kExponentBias;
    }
    static constexpr Wide kLargest =
        static_cast<Wide>(10'000'000'000'000'000ULL) * 10'000'000'000'000'000ULL * 100;  // 10^34
    if (coefficient >= kLargest)
        coefficient = 0;  // not canonical: zero
    if (coefficient == 0) {
        d.coefficient = "0";
        d.exponent = 0;
        return d;
    }
    // Two 64-bit halves of at most 19 and 15 digits: one wide division instead of one a digit.
    static constexpr std::uint64_t kTen19 = 10'000'000'000'000'000'000ULL;
    const auto upper = static_cast<std::uint64_t>(coefficient / kTen19);
    const auto lower = static_cast<std::uint64_t>(coefficient % kTen19);
    char buffer[24];
    if (upper != 0) {
        auto end = std::to_chars(buffer, buffer + sizeof buffer, upper).ptr;
        d.coefficient.assign(buffer, end);
        end = std::to_chars(buffer, buffer + sizeof buffer, lower).ptr;
        d.coefficient.append(19 - static_cast<std::size_t>(end - buffer), '0');
        d.coefficient.append(buffer, end);
    } else {
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, lower).ptr;
        d.coefficient.assign(buffer, end);
    }
    return d;
}

}  // namespace rachomat
