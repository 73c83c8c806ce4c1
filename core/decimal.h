#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/places.h"

// Every number the calculator holds: an IEEE 754 decimal128 value (34 significant digits,
// rounded half to even), so that typed amounts such as 99.99 are held exactly and money adds
// up to the grosz. This is the only type that calls the decimal library.
namespace rachomat {

class Decimal {
  public:
    Decimal();           // 0
    Decimal(int value);  // NOLINT(google-explicit-constructor): 0, 100 and 360 read as numbers
    // Not from a double by accident (3.5 would become 3): Decimal::fromDouble says what it does.
    Decimal(double) = delete;

    // "-12.5e3", "0.001", ".5": an optional sign, digits with at most one ".", an optional
    // exponent; the caller has checked the form. Read exactly up to 34 significant digits and
    // rounded half to even beyond; an exponent beyond the format gives an infinity or zero.
    static Decimal parse(std::string_view number);
    // The shortest decimal that reads back as the given double (0.1 is 0.1, not its binary
    // tail).
    static Decimal fromDouble(double value);
    static Decimal notANumber();

    double toDouble() const;  // the nearest double

    bool isFinite() const;
    bool isNaN() const;
    bool isZero() const;
    bool isNegative() const;  // below zero (a negative zero is not)

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b);  // by value: 0.50 == 0.5
    friend bool operator<(const Decimal& a, const Decimal& b);
    friend bool operator>(const Decimal& a, const Decimal& b) { return b < a; }
    friend bool operator<=(const Decimal& a, const Decimal& b) { return !(b < a); }
    friend bool operator>=(const Decimal& a, const Decimal& b) { return !(a < b); }

    Decimal abs() const;
    // The exponent of the coefficient's last digit, for a finite value: it is below
    // 10^(exponent() + 34).
    int exponent() const;
    // The remainder of a division truncated towards zero, exact (it has the sign of *this).
    Decimal remainder(const Decimal& divisor) const;
    // Rounded to `places` digits after the point (0 to 34) by the rounding given; a value with
    // no more places, and one that is not finite, comes back as it is. A value rounded to zero
    // is zero, never a negative zero.
    Decimal rounded(int places, Rounding rounding) const;

    // The library's functions: the square root is correctly rounded (exact for exact squares);
    // the logarithms give the exponent exactly for a power of ten; sine and cosine take radians.
    friend Decimal sqrt(const Decimal& x);
    friend Decimal log10(const Decimal& x);
    friend Decimal ln(const Decimal& x);
    friend Decimal sin(const Decimal& x);
    friend Decimal cos(const Decimal& x);

    // The value as digits: coefficient (no leading zeros; "0" for zero) times ten to exponent.
    struct Digits {
        bool negative = false;
        std::string coefficient;
        int exponent = 0;
    };
    Digits digits() const;  // for a finite value

  private:
    friend struct DecimalAccess;  // the library's view of the bits, in core/decimal.cpp
    std::uint64_t low_ = 0;
    std::uint64_t high_ = 0;
};

}  // namespace rachomat
