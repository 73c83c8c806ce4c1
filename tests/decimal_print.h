#pragma once

#include <ostream>
#include <string>

#include "core/decimal.h"

namespace rachomat {

// How GoogleTest shows a Decimal in a failure: its exact digits ("-125E-2").
inline void PrintTo(const Decimal& x, std::ostream* out) {
    if (x.isNaN()) {
        *out << "NaN";
        return;
    }
    if (!x.isFinite()) {
        *out << (x.isNegative() ? "-Inf" : "Inf");
        return;
    }
    const Decimal::Digits d = x.digits();
    *out << (d.negative ? "-" : "") << d.coefficient << "E" << d.exponent;
}

namespace test {

// A number written in a test as it reads: D("99.99").
inline Decimal D(const std::string& number) {
    return Decimal::parse(number);
}

}  // namespace test
}  // namespace rachomat
