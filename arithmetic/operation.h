#pragma once

#include "core/state.h"

// What the operator keys, equals and percent share about a two-operand operation.
namespace rachomat {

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

inline double combine(Operation op, double start, double x) {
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
