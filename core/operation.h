#pragma once

#include <cstdint>

#include "core/decimal.h"

// The pending two-operand operation, with its codes (division is 3, multiplication 4).
namespace rachomat {

enum Operation : std::int16_t {
    kNone = 0,
    kAddition = 1,
    kSubtraction = 2,
    kDivision = 3,
    kMultiplication = 4,
};

// " + ", " - ", " * " or " / ": the operation between two numbers of a tape line.
inline const char* operationSign(Operation op) {
    switch (op) {
        case kAddition:
            return " + ";
        case kSubtraction:
            return " - ";
        case kDivision:
            return " / ";
        default:
            return " * ";
    }
}

// What the operation panel says of it.
inline const char* operationName(Operation op) {
    switch (op) {
        case kAddition:
            return "dodawanie";
        case kSubtraction:
            return "odejmowanie";
        case kDivision:
            return "dzielenie";
        default:
            return "mnozenie";
    }
}

inline Decimal combine(Operation op, const Decimal& start, const Decimal& x) {
    switch (op) {
        case kAddition:
            return start + x;
        case kSubtraction:
            return start - x;
        case kDivision:
            return start / x;
        default:
            return start * x;
    }
}

}  // namespace rachomat
